// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "data/places/zone_tables.h"

#include <string>
#include <vector>

namespace zn {

// Zone tables made from the IANA time zone database (the system's tzdata,
// read through date/tz): one table per named zone, numbered 1, 2, ... in the
// order of the names and named as the zone ("Europe/London").
//
// A table holds every change of offset or abbreviation from the end of the
// zone's local mean time up to the end of lastYear (date/tz knows the
// explicit transitions of the compiled files, which end in 2037). Each change
// is dated by the local clock before it, to the minute (seconds dropped),
// and refers to a zone of the list (abbreviation and offset) or, for a zone
// whose abbreviation is a number ("+03"), to its raw offset. Offsets are
// rounded to whole 4-second units, positive west. A zone that still changed
// its clocks in lastYear goes on with daylight saving after it: its table
// ends with continuation -1 (uncertain); any other ends complete (0).
// False, with the reason in `error`, when a name is not in the database.
bool BuildZoneTablesFromTzdb(const std::vector<std::string>& zoneNames, int lastYear,
                             std::vector<ZoneTable>& tables, std::vector<ZoneListEntry>& zones,
                             std::string& error);

} // namespace zn
