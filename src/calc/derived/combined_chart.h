// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "calc/derived/subsidiary_request.h"
#include "core/settings/calc_settings.h"

namespace zn {

// Combined charts (class 5) from charts already in the calculated chart
// list: composites by midpoints, with a derived Ascendant, of a group, the
// Davison relationship chart and the coalescent chart. Degrees throughout;
// longitudes west positive.

// Request kinds (SubsidiaryRequest.ChartType of a combined request) and the
// chart types the resulting charts keep.
constexpr int kCombinedMidpoints = 1;  // type 2 "- Midpoints"
constexpr int kCombinedDerivedAsc = 2; // type 3 "- Drv Asc"
constexpr int kCombinedGroup = 3;      // type 14 "Group - Drv Asc"
constexpr int kCombinedDavison = 4;    // type 15 "- Davison"
constexpr int kCombinedCoalescent = 5; // type 37 "Coalescent"
constexpr int kMaxCombinedCharts = 15;

// The stored chart type of a request kind, and back (0 for anything else).
int CombinedChartTypeOfKind(int kind);
int CombinedKindOfChartType(int chartType);

// The options combined charts read, taken once.
struct CombinedSettings {
    int baseMPHouse = 10;    // "BaseMPHouse": 0 automatic, 1 or 10 the cusp the cusps start at
    bool geocentric = false; // "Geocentric"
    bool trueNode = true;    // "TrueNode"
    bool parallax = false;   // "Parallax"
};
CombinedSettings CombinedOptions(const CalcSettings& options);
// The stored BaseMPHouse as it is used: outside 0..10 it is 0, 2 is 10.
int EffectiveBaseMPHouse(int stored);

// Points 1..50 of `result` from the charts of `slots`: the circular mean of
// the longitudes and of the right ascensions, started at the value after the
// widest gap, so two values give the midpoint on the shorter arc ((350, 10)
// -> 0) and two values 180 apart the smaller + 90 ((100, 280) -> 190).
// Latitudes and declinations are plain means; the retrograde flag is cleared.
// A point failed (negative) in any chart fails in the result.
void CalcCompositePositions(const std::vector<const CalcChartSlot*>& slots, CalcChartSlot& result);
// The circular mean of one set of degrees.
double CompositeLongitude(std::vector<double> values);

// Points 1..50 of `result` from the first two charts: the larger longitude
// x 360 / their separation, or the plain midpoint under 1 degree of
// separation ((100, 40) -> 240, (10.5, 10) -> 10.25). Latitude and
// longitude speed 0, retrograde flag cleared.
void CalcCoalescentPositions(const CalcChartSlot& first, const CalcChartSlot& second,
                             CalcChartSlot& result);
double CoalescentLongitude(double a, double b);

// The task recorder, as the combined chart sees it: each new combined chart
// about to be built is handed to it with the request, the chart ids (at most
// 15, element 0 unused) and the id the new chart will take. The commands of
// the user's own actions hand in the task list's; empty records nothing.
using CombinedChartRecorder =
    std::function<void(const SubsidiaryRequestRecord& request, int count,
                       const std::vector<std::int16_t>& ids, std::int16_t newChartId)>;

// The combined chart of the charts ids[1..count] (element 0 unused; 2 to 15
// charts, the first two the first and second chart) of the request's kind,
// named title1 and title2. targetSlot 0: the chart takes the next chart id
// and a slot of the list, which is returned (retaining, listing and saving
// are the caller's); otherwise it is calculated into targetSlot. An id that
// does not name a chart in the list stops the chart with a message and
// returns 0: no combined chart is ever built from an empty slot.
// record: the caller's task recorder (see CombinedChartRecorder).
int CalcCombinedChart(const std::vector<std::int16_t>& ids, int count, const std::string& title1,
                      const std::string& title2, int targetSlot,
                      const SubsidiaryRequestRecord& request, const CombinedSettings& settings,
                      const CalcSettings& options, const CombinedChartRecorder& record = {});

// The message of an id that names no chart.
extern const char* const kCombinedChartMissingText;

} // namespace zn
