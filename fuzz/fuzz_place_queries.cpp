// SPDX-License-Identifier: AGPL-3.0-or-later
// What a user types into the place window and the chart entry: name,
// country, zone, latitude and longitude, one a line. The new record is saved
// into an empty place file (OK to every question) and then looked up by name.
#include <cstdint>
#include <string>
#include <vector>

#include "data/places/place_file.h"
#include "data/places/place_lookup.h"
#include "fuzz_support.h"
#include "platform/message_service.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    messages->Clear();
    messages->Answer(msg::OK);
    std::vector<std::string> lines(5);
    size_t line = 0;
    for (char c : fuzz::Bytes(data, size)) {
        if (c == '\n') {
            if (++line == lines.size())
                break;
        } else {
            lines[line] += c;
        }
    }
    const std::string folder = fuzz::ScratchFolder();
    fuzz::WriteScratchFile("typed.plc", "");
    ResetPlaceFile();
    PlaceFile.fileName = "typed";
    if (!LoadPlaceFile(folder))
        return 0;
    PlaceFile.PlaceIsNew = true;
    SavePlaceRecord({lines[0], lines[1], lines[2], lines[3], lines[4]}, folder);
    PlaceLookupOptions options;
    options.atlasInUse = false;
    options.placeFileName = "typed";
    PlaceEntry entry;
    (void)FindPlace(lines[0], lines[1], DateTimeRecord{}, entry, options, folder);
    return 0;
}
