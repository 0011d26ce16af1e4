// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// The history of an IANA time zone as the atlas types it, read from the
// machine's time zone database through the date/tz library.
//
// Each change holds from its moment (Universal Time) until the next one.
// Values count 1/900 hour (4 seconds), positive WEST of Greenwich (the hours
// added to clock time to give Universal Time). A change with a saving keeps
// the standard offset as its value and says the saving by its type:
// daylight (1 hour), war (1 hour, abbreviation "EWT", "CPT" ...), double
// summer (2 hours), half hour (0.5 hour). A saving of any other size
// (Dublin's negative winter saving, 20 or 40 minutes) is written as type 0
// with the whole offset as its value, so hours in force are always right.
// The standard offset under a saving is the zone's own: the standard offset
// of the line of the database's source (tzdata.zi) in force at the change;
// without that file, the offset of the nearest interval without a saving
// before it (else after it).
//
// The compiled database holds explicit changes up to 2037; later moments
// follow the rule the zone's file ends with (its POSIX TZ text), to any
// year.

struct ZoneHistoryChange {
    std::int64_t Begin = 0;   // Universal Time, seconds since 1970
    std::int32_t Key = 0;     // minute key of Begin (AtlasDateKey)
    std::int32_t Value = 0;   // 1/900 hour, west positive
    std::int32_t Type = 0;    // AtlasZoneType
    std::int32_t Offset = 0;  // whole offset in force, seconds EAST positive
    std::string Abbreviation; // "" when the database gives a number ("+0530")
};

// The changes of a zone from the end of its local mean time to the end of
// lastYear (first the entry in force from year 1 when the zone has no local
// mean time). Empty for a name the database does not know.
std::vector<ZoneHistoryChange> ZoneChanges(std::string_view zoneName, int lastYear);

// The change in force at a local clock time, from changes made by
// ZoneChanges. A repeated local hour (clocks turned back) is read as the
// earlier, daylight, time; a skipped hour (clocks turned forward) as the new
// time after the change. Returns -1 before the first change (local mean
// time), else the index of the change.
int ChangeAtLocalTime(const std::vector<ZoneHistoryChange>& changes, int year, int month, int day,
                      int hour, int minute);

} // namespace zn
