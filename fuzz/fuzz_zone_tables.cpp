// SPDX-License-Identifier: AGPL-3.0-or-later
// The zone table files: index (".ndx"), tables (".bin") and zone list
// (".lst"), cut from the input at the lengths in its first four bytes. Each
// table is looked up at a few dates, listed, exported, and a new table added.
#include <algorithm>
#include <cstdint>
#include <string>

#include "data/places/zone_tables.h"
#include "fuzz_support.h"
#include "platform/message_service.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    static ScopedRecordingMessages messages;
    messages->Clear();
    std::string_view rest = fuzz::Bytes(data + 4, size - 4);
    const size_t ndx = std::min<size_t>(rest.size(), data[0] | (data[1] << 8));
    const size_t bin = std::min<size_t>(rest.size() - ndx, data[2] | (data[3] << 8));
    const std::string folder = fuzz::ScratchFolder();
    fuzz::WriteScratchFile("tztable.ndx", rest.substr(0, ndx));
    fuzz::WriteScratchFile("tztable.bin", rest.substr(ndx, bin));
    fuzz::WriteScratchFile("tztable.lst", rest.substr(ndx + bin));
    for (const ZoneTableListItem& item : ZoneTableListItems(folder)) {
        for (std::int16_t year : {1850, 1950, 2050}) {
            float hours = 0;
            std::string abbreviation;
            bool uncertain = false;
            LookupZoneOffset(item.number, year, 6, 15, 12, 0, 0.0, abbreviation, hours, uncertain,
                             folder);
        }
    }
    ExportZoneTablesText(folder);
    ZoneTableHeader header{0, 0, 1, "New"};
    RebuildZoneTables(header, {{1, 1950, 101, 0}}, folder);
    return 0;
}
