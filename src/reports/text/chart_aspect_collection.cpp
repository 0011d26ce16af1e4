// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/chart_aspect_collection.h"

#include <cmath>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_text.h"
#include "core/tables/planet_order.h"
#include "core/values/chart_points.h"

namespace zn {

// Walks the pairs of selected points from two charts, or of one chart with itself, and collects
// the aspects found between them. The outer loop takes slotB's points and the inner loop slotA's,
// both in planet order, which fixes the order of the result. A pair gets a first test, which can
// pass through the caller's filter, and with secondTest but not trueBody a second one that skips
// the filter. Both tests end at the same orb limit.
std::vector<CollectedAspect> CollectChartAspects(int slotA, int slotB,
                                                 const ChartAspectRequest& request,
                                                 const PointSelection& selection)
{
    std::vector<CollectedAspect> found;
    const bool two = slotA != slotB;
    const int tests = request.secondTest && !request.trueBody ? 2 : 1;
    const CalcChartSlot& a = ChartSlot(slotA);
    const CalcChartSlot& b = ChartSlot(slotB);
    const int classColumn = OrbColumnByChartClass(b.Chart.ChartClass);
    // Transit orbs replace only this column; the second test keeps classColumn.
    int column = classColumn;
    if (two && request.useTransitOrbs && IsEventChart(slotB) &&
        CurrentAspectTestOptions().UseTranOrbsForTranCharts)
        column = ocTransit;
    const bool declination = a.Chart.Coordinates == 1 && b.Chart.Coordinates == 1;
    const int columnB = two ? 2 : 1;

    const ChartAspectFilter& filter = request.filter;
    const bool filtering = static_cast<bool>(filter.excludes);

    for (int i = 1; i <= PointCount; ++i) {
        const int pointB = PointInPlanetOrder(i);
        if (!selection.Selected(pointB, columnB))
            continue;
        for (int j = request.uniquePairs && !two ? i + 1 : 1; j <= PointCount; ++j) {
            const int pointA = PointInPlanetOrder(j);
            if ((!two && pointA == pointB) || !selection.Selected(pointA, 1))
                continue;
            for (int test = 1; test <= tests; ++test) {
                std::int16_t aspect = 0;
                float orb = 0;
                bool applying = false;
                if (test == 1) {
                    AspectFound f;
                    GetChartAspectEx(slotA, slotB, pointA, pointB, column, two,
                                     filtering && filter.all, false, filtering ? filter.only : 0,
                                     f);
                    aspect = f.aspect;
                    orb = f.signedOrb;
                    applying = f.applying;
                    // An aspect whose allowed orb is 0 bypasses the filter, which also keeps the
                    // division below from dividing by zero.
                    if (filtering && aspect != 0 && f.allowedOrb != 0) {
                        // Leaving here or below drops only this test's aspect; the second test
                        // still runs for the pair.
                        if (!CurrentAspectSet.Record(aspect).Enabled && !filter.all)
                            continue;
                        // The relative orb has no sign: an orb of -2 with 8 allowed is passed as
                        // 0.25.
                        if (filter.excludes(aspect, orb, std::fabs(orb / f.allowedOrb), applying,
                                            pointA, pointB))
                            continue;
                    }
                } else {
                    GetAspectByOrbMode(slotA, slotB, pointA, pointB, aspect, classColumn, two, orb,
                                       applying, declination, request.useTrueObliquity);
                }
                if (aspect == 0 || std::fabs(orb) > request.maxOrb)
                    continue;
                // The sign carries the motion, so the orb can be stored absolute: record 3,
                // separating, with orb -1.5 becomes -3 and 1.5.
                found.push_back({static_cast<std::int16_t>(applying ? aspect : -aspect),
                                 std::fabs(orb), static_cast<std::int16_t>(pointA),
                                 static_cast<std::int16_t>(pointB)});
            }
        }
    }
    return found;
}

} // namespace zn
