// SPDX-License-Identifier: AGPL-3.0-or-later
// Extra-point selections: decoded (only known midpoints and real longitudes
// kept), encoded, and decoded again to the same selection.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "calc/aspects/extra_point_selection.h"
#include "fuzz_support.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ExtraPointSelection s = DecodeExtraPointSelection(fuzz::Bytes(data, size));
    for (const double p : s.positions)
        if (!std::isfinite(p) || std::fabs(p) > 360)
            std::abort();
    const ExtraPointSelection back = DecodeExtraPointSelection(EncodeExtraPointSelection(s));
    if (back.midpoints != s.midpoints || back.positions != s.positions)
        std::abort();
    return 0;
}
