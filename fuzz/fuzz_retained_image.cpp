// SPDX-License-Identifier: AGPL-3.0-or-later
// A retained chart image as the previous session left it: decoded, and when
// accepted written back in both layouts.
#include <cstdint>

#include "calc/chartlist/retained_charts.h"
#include "fuzz_support.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CalcChartImage image;
    if (!DecodeRetainedSlotImage(fuzz::Bytes(data, size), image))
        return 0;
    (void)EncodeRetainedSlotImage(image);
    (void)ConvertSlotToV5(image);
    return 0;
}
