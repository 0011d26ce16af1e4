// SPDX-License-Identifier: AGPL-3.0-or-later
// An aspect set file (".asp"): read, written and read again into a target
// that held other values; what is written must read back as the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/aspects/aspect_files.h"
#include "calc/aspects/aspect_set.h"
#include "fuzz_support.h"
#include "platform/message_service.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    // The standard and base sets, as the program fills them at start-up.
    static const bool started = [] {
        ResetAspectSets();
        return true;
    }();
    (void)started;
    messages->Clear();
    const std::string path = fuzz::WriteScratchFile("set.asp", fuzz::Bytes(data, size));
    AspectSet set;
    MakeStandardAspectSet(set);
    std::int16_t result = -1;
    ReadAspectFile(path, true, false, set, result);
    if (result != 0)
        return 0;
    const std::string written = AspectSetBytes(set);
    fuzz::WriteScratchFile("set.asp", written);
    AspectSet again; // a target that held other ratios
    MakeStandardAspectSet(again);
    again.PlanetOrbRatios.fill(7.0f);
    ReadAspectFile(path, true, false, again, result);
    if (result != 0 || AspectSetBytes(again) != written)
        std::abort();
    return 0;
}
