// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/records/chart_record.h"
#include "core/settings/calc_settings.h"

namespace zn {

// True while the two component charts of a combined chart are calculated;
// a chart calculated under it starts unsaved.
extern std::int16_t CombinedComponentFlag;

// One radix chart. target >= 1 recalculates that slot in place (no id) and
// returns it. Otherwise the chart is calculated in a temporary slot, takes
// the next chart id and a slot of the list (CurrentChartSlot), and that slot
// is returned; saving, retaining and listing it are the caller's. Returns 0
// when no temporary slot is free, and after the message "Overflow" when the
// chart id counter is spent. The date is taken in the Julian calendar before
// 1582 October 15 and the Gregorian from then on, whatever the record's
// calendar style.
int CalcRadixChart(const ChartRecord& record, const std::string& comment, const EventList& events,
                   const std::string& savedPath, std::int32_t recordNumber, int target,
                   const CalcSettings& options);

// The local moment and place of a radix chart: zone hours west positive
// (UT = clock + zone), latitude north and longitude west positive, degrees.
struct RadixMoment {
    int day = 1, month = 1, year = 2000;
    int hour = 0, minute = 0, second = 0;
    double zoneHours = 0;
    double latitude = 0, longitude = 0;
};

// The fixed calculation steps of a radix chart into a slot whose chart
// record is already set: Julian day, Delta T, sidereal time, zodiac offset,
// obliquity, RAMC, points 1..50, the topocentric Moon (Parallax), angles,
// declinations and right ascensions, houses, the ordered point list, house
// positions and the user-defined points. slotNumber is recorded as the
// slot's house slot.
void CalcRadixPositions(const RadixMoment& moment, int houseCode, CalcChartSlot& slot,
                        int slotNumber, const CalcSettings& options);
void CalcRadixPositions(const RadixMoment& moment, int houseCode, int slot,
                        const CalcSettings& options);

// The same steps for a record into a slot that is not cleared, without list,
// id or files: points first..last, equatorial positions and houses on request.
void CalcChartIntoSlot(const ChartRecord& record, CalcChartSlot& slot, int slotNumber,
                       int firstPoint, int lastPoint, bool withEquatorial, bool withHouses,
                       const CalcSettings& options);

// Class 1 type 1, the default place and zone, the default zodiac, house
// system, coordinates and user SVP; other fields keep what they held.
void InitChartRecord(ChartRecord& record, const CalcSettings& options);

} // namespace zn
