// SPDX-License-Identifier: AGPL-3.0-or-later
// A nakshatra data file ("NakGlyphs.dat") and the same bytes as its colour
// file (".cnk"), every nakshatra's texts and colours asked for.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "pages/fonts/nakshatra_set.h"
#include "platform/message_service.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static ScopedRecordingMessages messages;
    messages->Clear();
    const std::string path = fuzz::WriteScratchFile("nakshatra.dat", fuzz::Bytes(data, size));
    NakshatraMgr set;
    set.ReadDataFile(path);
    bool failed = false;
    set.ReadColorFile(path, data[0] & 1, failed);
    std::size_t sum = 0;
    for (std::int32_t n = 1; n <= 27; ++n)
        sum += set.Char(n).size() + set.Abbr(n).size() + set.Name(n).size() +
               static_cast<std::size_t>(set.Color(n) & 1) +
               static_cast<std::size_t>(set.FillColor(n) & 1);
    return sum == 1 ? 1 : 0;
}
