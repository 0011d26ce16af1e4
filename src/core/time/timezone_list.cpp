// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/time/timezone_list.h"

#include <cctype>

#include "core/basic/file_open.h"
#include "core/messages/messages.h"
#include "core/text/text_case.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/program_state.h"

namespace zn {

// Keeps the program-wide list of named standard zones and fills it from a text file. A load splits
// each line into items, cuts every item into fixed columns and replaces the shared list in one
// move once reading has ended. The folder version only builds the path from ZoneListFileName and
// hands it on.
std::vector<StandardZoneEntry> StandardZoneList;
std::string ZoneListFileName = "TIMEZONE.FIL";

namespace {

constexpr size_t kItemWidth = 41;

// The items of one line, split by the list-input rule: an
// unquoted item ends at a comma or the end of the line (leading blanks
// skipped, trailing ones dropped); a quoted item runs to its closing quote.
std::vector<std::string> ItemsOfLine(const std::string& line)
{
    std::vector<std::string> items;
    size_t i = 0;
    const size_t n = line.size();
    while (true) {
        while (i < n && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::string item;
        if (i < n && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            // Without a closing quote the item takes the rest of the line; after a closing quote,
            // anything before the next comma is dropped.
            item = line.substr(i + 1, (close == std::string::npos ? n : close) - i - 1);
            i = close == std::string::npos ? n : close + 1;
            size_t comma = line.find(',', i);
            i = comma == std::string::npos ? n : comma;
        } else {
            size_t comma = line.find(',', i);
            size_t end = comma == std::string::npos ? n : comma;
            item = line.substr(i, end - i);
            while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
                item.pop_back();
            i = end;
        }
        items.push_back(item);
        if (i >= n)
            break;
        // A comma that ends the line leads to one more round and an empty item, so "a," gives two
        // items.
        ++i; // past the comma
    }
    return items;
}

StandardZoneEntry EntryOfItem(std::string bytes)
{
    // Padding first keeps the column cuts below within the string for short items. The cuts are
    // made on single-byte text, where a column is one byte, and only the pieces become UTF-8.
    bytes.resize(kItemWidth, ' ');
    const std::string abbreviation = UpperCaseAscii(bytes.substr(0, 5));
    return {Cp1252ToUtf8(abbreviation), Cp1252ToUtf8(bytes.substr(5, 30)),
            Cp1252ToUtf8(bytes.substr(35, 6))};
}

} // namespace

void LoadStandardZoneListFrom(const std::string& path)
{
    int16_t file = OpenDataFile(path, dfInput);
    if (file == 0)
        return;
    DataFile* data = DataFileOf(file);
    std::vector<StandardZoneEntry> zones;
    bool tooMany = false;
    std::string line;
    while (!tooMany && data->ReadRawLine(line)) {
        if (line.empty())
            continue;
        for (const std::string& item : ItemsOfLine(line)) {
            // Tested before adding, so a file with exactly 65 items loads without a message and
            // the 66th sets the flag.
            if (static_cast<int>(zones.size()) == kMaxStandardZones) {
                tooMany = true;
                break;
            }
            zones.push_back(EntryOfItem(item));
        }
    }
    CloseDataFile(file);
    // The old list stays in place until here, and the new one is already in force when the message
    // is shown.
    StandardZoneList = std::move(zones);
    if (tooMany)
        ShowMessage("Timezone file " + path + " has too many entries.\r\nCurrent limit is " +
                        std::string(" ") + std::to_string(kMaxStandardZones) +
                        "\r\nEntries beyond this number have been ignored.",
                    48, "Too Many Time Zones");
}

void LoadStandardZoneList(const std::string& programFolder)
{
    std::string name = ZoneListFileName;
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    LoadStandardZoneListFrom(ResolveCaseInsensitive(programFolder + name));
}

void ResetStandardZoneList()
{
    StandardZoneList.clear();
    ZoneListFileName = "TIMEZONE.FIL";
}

ZN_PROGRAM_STATE_RESET(kResetCore + 18, StandardZoneList, ResetStandardZoneList);

} // namespace zn
