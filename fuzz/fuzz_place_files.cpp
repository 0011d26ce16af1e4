// SPDX-License-Identifier: AGPL-3.0-or-later
// A place file (".plc", 73-byte records) as the place window and the look-up
// read it: loaded and sorted, each record shown and turned into a chart's
// place.
#include <algorithm>
#include <cstdint>
#include <string>

#include "data/places/place_file.h"
#include "data/places/place_lookup.h"
#include "fuzz_support.h"
#include "platform/message_service.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    messages->Clear();
    const std::string folder = fuzz::ScratchFolder();
    fuzz::WriteScratchFile("f.plc", fuzz::Bytes(data, size));
    ResetPlaceFile();
    PlaceFile.fileName = "f";
    if (!LoadPlaceFile(folder))
        return 0;
    for (std::int16_t n = 1; n <= std::min<int>(PlaceFile.PlaceCount, 64); ++n) {
        if (!ReadPlaceRecord(n, folder))
            continue;
        (void)ShowPlaceRecord(PlaceFile.PlaceRecordBuffer);
        PlaceEntry entry;
        (void)PlaceEntryOfRecord(PlaceFile.PlaceRecordBuffer, DateTimeRecord{}, entry, folder);
    }
    return 0;
}
