// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/zone_table_builder.h"

#include <date/tz.h>

#include <cmath>
#include <map>

namespace zn {

namespace {

// Turns the intervals date/tz reports for a zone into a table of dated changes, and gathers the
// abbreviation and offset pairs met on the way into one list. BuildZoneTablesFromTzdb walks the
// intervals in time order, and IsNumericAbbreviation decides whether one needs a list entry or
// carries its UnitsOf offset inside the reference. List ids run on across the zones of a call, so
// the tables can only be read beside the list made with them.
bool IsNumericAbbreviation(const std::string& abbreviation)
{
    return abbreviation.empty() || abbreviation[0] == '+' || abbreviation[0] == '-' ||
           (abbreviation[0] >= '0' && abbreviation[0] <= '9');
}

// Seconds east of Greenwich as 4-second units west.
std::int16_t UnitsOf(std::chrono::seconds offset)
{
    // The sign turns because date/tz counts east as positive: 3600 seconds east gives -900. An
    // offset that is no multiple of 4 goes to the nearest unit, so -75 seconds gives 18.75, stored
    // as 19.
    return static_cast<std::int16_t>(std::lround(-static_cast<double>(offset.count()) / 4.0));
}

} // namespace

bool BuildZoneTablesFromTzdb(const std::vector<std::string>& zoneNames, int lastYear,
                             std::vector<ZoneTable>& tables, std::vector<ZoneListEntry>& zones,
                             std::string& error)
{
    tables.clear();
    zones.clear();
    std::map<std::pair<std::string, std::int16_t>, std::int32_t> ids;
    const date::sys_seconds start = date::sys_days{date::year{1000} / 1 / 1};
    const date::sys_seconds stop = date::sys_days{date::year{lastYear + 1} / 1 / 1};
    for (size_t n = 0; n < zoneNames.size(); ++n) {
        const date::time_zone* tz = nullptr;
        try {
            tz = date::locate_zone(zoneNames[n]);
        } catch (const std::exception& e) {
            error = "The time zone " + zoneNames[n] + " is not in the time zone database.";
            return false;
        }
        ZoneTable table;
        table.header.number = static_cast<std::int32_t>(n) + 1;
        table.header.name = zoneNames[n];
        // The first interval, normally local mean time, gets no change in the loop. Its end and
        // offset serve to find and date the first change.
        date::sys_info previous = tz->get_info(start);
        std::int32_t previousReference = 0;
        while (previous.end < stop) {
            const date::sys_info info = tz->get_info(previous.end);
            const std::int16_t units = UnitsOf(info.offset);
            std::int32_t reference;
            if (IsNumericAbbreviation(info.abbrev)) {
                reference = units - RawZoneReferenceBias;
            } else {
                const std::string abbreviation = info.abbrev.substr(0, ZoneAbbreviationChars);
                // The proposed id is the place the entry will take in the list, counted from 1, so
                // it is worked out before push_back. A known pair keeps its old id.
                auto [it, added] = ids.try_emplace({abbreviation, units},
                                                   static_cast<std::int32_t>(zones.size()) + 1);
                if (added)
                    zones.push_back({it->second, units, abbreviation});
                reference = it->second;
            }
            // Intervals that differ in neither abbreviation nor rounded offset, such as a switch
            // of the daylight flag alone, add no change.
            if (reference != previousReference) {
                // The moment of the change on the clock that was running before it.
                const auto local = date::floor<std::chrono::minutes>(info.begin + previous.offset);
                const auto day = date::floor<date::days>(local);
                const date::year_month_day ymd{day};
                const date::hh_mm_ss hms{local - day};
                ZoneChange c;
                c.zoneReference = reference;
                c.year = static_cast<std::int16_t>(static_cast<int>(ymd.year()));
                c.monthDay = static_cast<std::int16_t>(static_cast<unsigned>(ymd.month()) * 100 +
                                                       static_cast<unsigned>(ymd.day()));
                // A change at 02:00 Universal Time on 29 October, on a clock running one hour
                // ahead, is dated 03:00: monthDay 1029, hourMinute 300.
                c.hourMinute =
                    static_cast<std::int16_t>(hms.hours().count() * 100 + hms.minutes().count());
                table.changes.push_back(c);
                previousReference = reference;
            }
            // Moves on even when no change was written, since the end of this interval is where
            // the next one is looked up.
            previous = info;
        }
        if (table.changes.empty()) {
            // A zone that never changed: its one zone from the start of the history.
            const date::sys_info info = tz->get_info(start);
            const std::int16_t units = UnitsOf(info.offset);
            std::int32_t reference = units - RawZoneReferenceBias;
            if (!IsNumericAbbreviation(info.abbrev)) {
                const std::string abbreviation = info.abbrev.substr(0, ZoneAbbreviationChars);
                auto [it, added] = ids.try_emplace({abbreviation, units},
                                                   static_cast<std::int32_t>(zones.size()) + 1);
                if (added)
                    zones.push_back({it->second, units, abbreviation});
                reference = it->second;
            }
            // 1 January 1000 at 00:00, the same moment the walk starts from.
            table.changes.push_back({reference, 1000, 101, 0});
        }
        table.header.count = static_cast<std::int32_t>(table.changes.size());
        const bool changesGoOn = !table.changes.empty() && table.changes.back().year >= lastYear;
        table.header.continuation = changesGoOn ? ZoneTableUncertain : ZoneTableComplete;
        tables.push_back(std::move(table));
    }
    return true;
}

} // namespace zn
