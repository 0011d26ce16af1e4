// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// One named standard zone. Fields keep their fixed widths (blank-padded):
// abbreviation 5 characters, upper case; name 30; offset 6, hours and minutes
// west of Greenwich separated by a colon ("5:00", "-10:30"), parsed only when
// the zone is used.
struct StandardZoneEntry {
    std::string abbreviation;
    std::string name;
    std::string offset;
};

constexpr int kMaxStandardZones = 65;

// The zones known by their abbreviations; entry 1 is StandardZoneList[0].
extern std::vector<StandardZoneEntry> StandardZoneList;

// File name of the zone list in the program folder ("TIMEZONE.FIL", set by the
// start-up state); trailing blanks are ignored.
extern std::string ZoneListFileName;

// Reads the zone list file of the program folder (ending in '/'). Each comma- or
// line-delimited item is padded or cut to 41 characters and taken in columns
// 1-5 (abbreviation, upper-cased), 6-35 (name) and 36-41 (offset); empty lines
// are skipped. Reading stops after 65 entries with a message. A file that
// cannot be opened is reported by OpenDataFile and leaves the list as it was.
void LoadStandardZoneList(const std::string& programFolder);

// The same from a given path (tests and the time-zone window's reload).
void LoadStandardZoneListFrom(const std::string& path);

void ResetStandardZoneList();

} // namespace zn
