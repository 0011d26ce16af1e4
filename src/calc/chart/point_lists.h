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

// The text boxes of a chart entry window, read by control name:
// "ChartDate", "ChartTime", "TimezoneEntry", "Latitude", "Longitude". The
// window implements it.
class ChartEntryFieldSource {
  public:
    virtual ~ChartEntryFieldSource() = default;
    virtual bool HasControl(const std::string& name) const = 0;
    virtual std::string ControlText(const std::string& name) const = 0;
    virtual void FocusControl(const std::string& name) = 0;
};

// What the chart entry window's boxes hold. error is set by the first box
// that does not read (its parser has shown why, and the focus is in it);
// the boxes after it are not read. A missing box is skipped.
struct ChartEntryFields {
    int day = 0, month = 0, year = 0;
    int hour = 0, minute = 0, second = 0;
    int calendarStyle = 0;
    float zoneHours = 0;
    std::string zoneText;
    double latitude = 0, longitude = 0; // north and west positive
    bool error = false;
};
ChartEntryFields ReadChartEntryFields(ChartEntryFieldSource& window);

} // namespace zn
