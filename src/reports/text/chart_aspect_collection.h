// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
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

// The aspect display filter of the chart drawings as a caller hands it in
// (the drawing layer owns the filter; see AspectFilterExcludes there):
// `all` lets aspects the set has out of use be found, `only` limits the
// first test to one aspect (0 any), and `excludes` decides on each aspect
// the first test finds with its allowed orb: the aspect (record position),
// the signed orb, |orb / allowed orb|, the applying flag and the two points.
struct ChartAspectFilter {
    bool all = false;
    int only = 0;
    std::function<bool(int aspect, float orb, float relativeOrb, bool applying, int pointA,
                       int pointB)>
        excludes;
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
    // With a filter (excludes set) the first test's aspects pass it too.
    ChartAspectFilter filter;
};

// The aspects between the selected points of chart slotA (selection column
// 1) and those of chart slotB (column 2 when it is another chart, else
// column 1), under the current aspect set. Pairs are walked by slotB's
// point in the planet order, then slotA's point in the planet order, over
// the points in use; the first test uses the orb column of slotB's chart
// class. Within one chart a point is never paired with itself. The result
// holds every aspect found, however many (two tests per ordered pair can
// give more entries than there are pairs).
std::vector<CollectedAspect> CollectChartAspects(int slotA, int slotB,
                                                 const ChartAspectRequest& request,
                                                 const PointSelection& selection);

} // namespace zn
