#pragma once

#include <cstdint>
#include <vector>

#include "calc/chart/selected_points.h"

namespace zn {

// One aspect the collection found: the aspect's record position in the
// current aspect set, positive when applying and negative when separating;
// the absolute orb (degrees); the point of the first chart and the point of
// the second.
struct CollectedAspect {
    std::int16_t aspect = 0;
    float orb = 0;
    std::int16_t pointA = 0;
    std::int16_t pointB = 0;
};

// What a caller asks of the collection besides the two charts.
struct ChartAspectRequest {
    float maxOrb = 99; // degrees; an orb equal to it is kept
    bool trueBody = false;
    // A second test per pair for the parallel or contraparallel (in
    // declination when both charts are geocentric, else in latitude);
    // never with trueBody.
    bool secondTest = false;
    // One chart: each pair once (B before A in the planet order); otherwise
    // every ordered pair, so a pair's aspect is listed from both sides.
    bool uniquePairs = false;
    // Two charts, the second an event or transit chart: transit orbs when
    // the "UseTranOrbsForTranCharts" option is on.
    bool useTransitOrbs = false;
    bool useTrueObliquity = false; // "UseTrueObliquity", for declination motions
};

// The aspects between the selected points of chart slotA (selection column
// 1) and those of chart slotB (column 2 when it is another chart, else
// column 1), under the current aspect set. Pairs are walked by slotB's
// point in the planet order, then slotA's point in the planet order, over
// the points in use; the first test uses the orb column of slotB's chart
// class. The aspect display filter of the chart drawings does not apply.
std::vector<CollectedAspect> CollectChartAspects(int slotA, int slotB,
                                                 const ChartAspectRequest& request,
                                                 const PointSelection& selection);

} // namespace zn
