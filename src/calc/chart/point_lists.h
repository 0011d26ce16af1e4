// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_slot.h"
#include "core/records/chart_record.h"
#include "core/records/kv_place_class.h"

namespace zn {

void ResetDisplayedPoints();

// Column of the selection for a chart: 2 for heliocentric charts, else 1.
int SelectionColumnOf(const CalcChartSlot& slot);

// True for the points shown in the chart last given to BuildDisplayedPointList.
extern std::array<bool, kMaxPoints + 1> DisplayedPointFlags;

// The loose values of a ChartDetails: date and time as kept, the zone's
// hours (west positive) and its abbreviation trimmed, latitude (north) and
// longitude (west) in degrees.
struct UnpackedDetails {
    std::int16_t day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    std::int16_t calendarStyle = 0;
    float zoneHours = 0;
    std::string zoneText;
    double latitude = 0, longitude = 0;
};
UnpackedDetails UnpackChartDetails(const ChartDetails& details);

// A place object of the place part of a ChartDetails: the name and country
// fields (20 characters each, cut at a NUL and trimmed) and the longitude
// and latitude.
KVPlaceClass MakePlaceObject(const ChartDetails& details);

// The slot's ordered list of selected points (1..50 when fiftyOnly, else
// 1..PointCount) by longitude; equal longitudes keep number order. Entries
// beyond the returned count keep their old values.
int OrderSelectedPoints(CalcChartSlot& slot, bool fiftyOnly);

// The slot's displayed points and their count, ordered by longitude (mode -1:
// by display position). The Ascendant and MC, and their opposites when
// exactly opposite, are left out when they are already cusps 1 and 10,
// unless the mode is non-zero or alwaysShowAsc / alwaysShowMC (the options
// of those names) is on. A failed point (negative longitude) is never
// displayed.
void BuildDisplayedPointList(CalcChartSlot& slot, int mode, bool alwaysShowAsc, bool alwaysShowMC);

} // namespace zn
