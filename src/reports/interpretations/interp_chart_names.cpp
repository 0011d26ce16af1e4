// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/interpretations/interp_chart_names.h"

#include <string>

#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/records/chart_codes.h"
#include "core/tables/planet_order.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "reports/interpretations/interp_file.h"

namespace zn {

namespace {

// Supplies chart names, sex flags and point lookups for interpretation texts from numbered chart
// slots. SetInterpChartNames clears and refills the names and flags in the shared InterpFiles, so
// texts prepared afterwards use the last pair set. The point lookups leave that state alone and
// read the chart slots, the point count and the displayed-point selection. NthDisplayedPoint
// counts with PointShownInSlot, so both agree on what is shown. Slot numbers are checked with
// ValidSlot before a slot is read.
bool ValidSlot(int slot)
{
    return slot >= 1 && slot <= kChartSlots;
}

std::string FullNameOf(int slot)
{
    if (!ValidSlot(slot))
        return {};
    const ChartRecord& chart = ChartSlot(slot).Chart;
    std::string name = TrimBlanks(StripAtNull(chart.Details.Name));
    return name.empty() ? TrimBlanks(StripAtNull(chart.BaseDetails.Name)) : name;
}

int ColumnOfSlot(int slot)
{
    return ChartSlot(slot).Chart.Coordinates == CoordinatesHeliocentric ? 2 : 1;
}

std::string FirstWord(const std::string& name)
{
    const std::size_t blank = name.find(' ');
    return blank == std::string::npos ? name : name.substr(0, blank);
}

} // namespace

int ChartSex(int slot)
{
    return ValidSlot(slot) && ChartSlot(slot).Chart.EventType == EventTypeFemale ? 2 : 1;
}

void SetInterpChartNames(int slot1, int slot2)
{
    InterpFileData& s = InterpFiles;
    s.InterpChartNames = {};
    s.InterpChartSexes = {};
    // ChartSex answers 1 or 2, while the flag is stored as 0 or 1.
    s.InterpChartSexes[0] = static_cast<std::uint8_t>(ChartSex(slot1) - 1);
    const std::string full1 = FullNameOf(slot1);
    s.InterpChartNames[0] = FirstWord(full1);
    // The second name and flag stay as cleared above, so nothing is left from an earlier pair.
    if (slot2 == 0)
        return;
    s.InterpChartSexes[1] = static_cast<std::uint8_t>(ChartSex(slot2) - 1);
    const std::string full2 = FullNameOf(slot2);
    s.InterpChartNames[1] = FirstWord(full2);
    // "Anna B" and "Anna C" both shorten to "Anna", so both full names are used; the same slot
    // given twice keeps the short name.
    if (slot1 != slot2 && s.InterpChartNames[0] == s.InterpChartNames[1] && full1 != full2) {
        s.InterpChartNames[0] = full1;
        s.InterpChartNames[1] = full2;
    }
}

bool FindPointSlot(int slot, int point, int& position)
{
    position = 1;
    if (!ValidSlot(slot))
        return false;
    const int n = PointCount;
    if (point > kMaxPoints) {
        // With n = 40, ring point 103 gets place 43, just after the calculated points.
        position = n + point - kMaxPoints;
        return true;
    }
    if (point < 1 || point > n)
        return false;
    position = point;
    return true;
}

bool PointShownInSlot(int slot, int point)
{
    // The range tests come first because the point then indexes Longitude.
    return ValidSlot(slot) && point >= 1 && point <= kMaxPoints &&
           DisplayedPoints.Selected(point, ColumnOfSlot(slot)) &&
           ChartSlot(slot).Longitude[static_cast<std::size_t>(point)] >= 0;
}

int NthDisplayedPoint(int slot, int n)
{
    if (n < 1 || !ValidSlot(slot))
        return 1;
    int seen = 0;
    for (int i = 1; i <= kFixedPoints; ++i) {
        const int point = PointInPlanetOrder(i);
        // The count rises only for a shown point, so hidden ones take no number.
        if (PointShownInSlot(slot, point) && ++seen == n)
            return point;
    }
    return 1;
}

} // namespace zn
