// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/point_lists.h"

#include <cmath>

#include "core/basic/numeric.h"
#include "core/text/text_cleaning.h"
#include "core/text/text_width.h"
#include "core/values/chart_points.h"
#include "platform/program_state.h"

namespace zn {

// Builds the sorted point lists of a chart slot and unpacks chart details into loose values or a
// place object. Both list builders walk the points in number order, keep those selected in the
// chart's column and sort them in through InsertByKey. BuildDisplayedPointList also drops angles
// that already show as cusps, and records its choice in these flags, which all charts share, so
// each call replaces the previous chart's.
std::array<bool, kMaxPoints + 1> DisplayedPointFlags{};

// Resets the selection too, not just the flags derived from it.
void ResetDisplayedPoints()
{
    ResetSelectedPoints();
    DisplayedPointFlags = {};
}

int SelectionColumnOf(const CalcChartSlot& slot)
{
    return slot.Chart.Coordinates == 2 ? 2 : 1;
}

UnpackedDetails UnpackChartDetails(const ChartDetails& details)
{
    UnpackedDetails u;
    u.day = details.DateTime.day;
    u.month = details.DateTime.month;
    u.year = details.DateTime.year;
    u.hour = details.DateTime.hour;
    u.minute = details.DateTime.minute;
    u.second = details.DateTime.second;
    u.calendarStyle = details.CalendarStyle;
    u.zoneHours = details.Zone.hours;
    u.zoneText = StripAtNull(details.Zone.abbreviation);
    u.latitude = details.Latitude;
    u.longitude = details.Longitude;
    return u;
}

KVPlaceClass MakePlaceObject(const ChartDetails& details)
{
    KVPlaceClass place;
    place.Initialize(StripAtNull(FixTextWidth(details.Place, ChartPlaceChars)),
                     StripAtNull(FixTextWidth(details.Country, ChartCountryChars)),
                     details.Longitude, details.Latitude);
    return place;
}

namespace {

// Appends `point` to list[1..n] and moves it up before the first entry whose
// key is strictly greater (stable insertion).
template <typename Key>
void InsertByKey(CalcChartSlot::PointWords& list, int& n, int point, Key key)
{
    int at = n + 1;
    // Lists count from 1. With keys 10 and 50, a new 30 moves 50 to place 3 and takes place 2. An
    // equal key stops the move, so the earlier point stays first.
    while (at > 1 && key(list[at - 1]) > key(point)) {
        list[at] = list[at - 1];
        --at;
    }
    list[at] = static_cast<std::int16_t>(point);
    ++n;
}

} // namespace

int OrderSelectedPoints(CalcChartSlot& slot, bool fiftyOnly)
{
    const int last = fiftyOnly ? kFixedPoints : std::min<int>(PointCount, kMaxPoints);
    const int column = SelectionColumnOf(slot);
    auto longitude = [&slot](int p) { return slot.Longitude[p]; };
    int n = 0;
    for (int p = 1; p <= last; ++p)
        if (DisplayedPoints.Selected(p, column))
            InsertByKey(slot.OrderedPoints, n, p, longitude);
    return n;
}

void BuildDisplayedPointList(CalcChartSlot& slot, int mode, bool alwaysShowAsc, bool alwaysShowMC)
{
    const int column = SelectionColumnOf(slot);
    const auto& lon = slot.Longitude;
    const bool showAsc = !slot.Cusp1IsAscendant || mode != 0 || alwaysShowAsc;
    const bool showMC = !slot.Cusp10IsMC || mode != 0 || alwaysShowMC;
    auto notOpposite = [&lon](int p, int of) {
        // Tolerance in degrees: with the Ascendant at 100, a Descendant at 280.005 counts as
        // opposite, one at 280.02 does not.
        return std::fabs(Norm360(lon[p] - lon[of]) - 180) > 0.01;
    };
    auto key = [&slot, mode](int p) {
        // In mode -1 the slot's display angles must be set before the call.
        return mode == -1 ? slot.DisplayAngle[p] : slot.Longitude[p];
    };
    slot.DisplayedPointCount = 0;
    int n = 0;
    const int last = std::min<int>(PointCount, kMaxPoints);
    for (int p = 1; p <= last; ++p) {
        bool shown = DisplayedPoints.Selected(p, column);
        if (shown && p == ptAscendant)
            shown = showAsc;
        else if (shown && p == ptDescendant)
            shown = showAsc || notOpposite(ptDescendant, ptAscendant);
        else if (shown && p == ptMC)
            shown = showMC;
        else if (shown && p == ptIC)
            shown = showMC || notOpposite(ptIC, ptMC);
        // Tests the longitude even in mode -1, where the sort key is the display angle.
        if (lon[p] < 0)
            shown = false;
        DisplayedPointFlags[p] = shown;
        if (shown)
            InsertByKey(slot.DisplayedPoints, n, p, key);
    }
    // Clears flags an earlier call may have set above the current PointCount.
    for (int p = last + 1; p <= kMaxPoints; ++p)
        DisplayedPointFlags[p] = false;
    slot.DisplayedPointCount = static_cast<std::int16_t>(n);
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 2, DisplayedPoints, ResetDisplayedPoints);

} // namespace zn
