// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "calc/aspects/aspect_matrix.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/calc_chart_slot.h"
#include "pages/wheel/aspect_filter.h"
#include "pages/wheel/wheel_canvas.h"
#include "pages/wheel/wheel_design.h"

namespace zn {

struct PageSettings;

// The chart points on the two sides of the aspect lines being drawn:
// points[n][k] for points 1..100 and sides k = 1, 2, with their counts.
extern std::array<std::array<bool, 3>, 101> AspectChartPoints;
extern std::array<int, 3> AspectChartPointCounts;
// The chart list slots of the two sides (0 unknown).
extern std::array<int, 3> AspectChartSlots;

// One point on a side of the aspect lines: a chart point (kind 0, number
// 1..100) or a point of an extra ring (any other kind), with its colour
// and its position.
struct AspectLineEntry {
    std::int16_t kind = 0;
    std::int16_t number = 0;
    DrawColour colour = kBlack;
    PointRecord position;
};

// Per chart slot (1..114; element 0 unused), the points of the extra ring
// last drawn for that chart, turned as drawn: the aspect lines take them on
// the chart's side after its chart points.
extern std::array<std::vector<AspectLineEntry>, kChartSlots + 1> SlotExtraPoints;

// The settings the aspect lines are drawn with, taken once.
struct AspectLineOptions {
    bool aspectLines = true;  // display switch "Aspect Lines"
    bool aspectGlyphs = true; // display switch "Aspect Glyphs"
    bool equalHouses = false; // every house drawn 30 degrees wide
    bool useTranOrbsForTranCharts = true;
    AspectFilterRule filter;
    AspectHighlightRule highlight;
};
AspectLineOptions AspectLineOptionsOf(const PageSettings& settings);

// The two charts of a wheel's aspect area. chart1 and chart2 are the forms
// drawn (turned for superimposition when they are); `same` is true when
// both sides show one chart. slot1 and slot2 are their places in the chart
// list, for the pattern search of the filter. With the equal-house display
// the house cusps of chart1 place the points of both sides.
struct AspectLineCharts {
    const CalcChartSlot& chart1;
    const CalcChartSlot& chart2;
    bool same = true;
    int slot1 = 0;
    int slot2 = 0;
};

// The chart points a side of the aspect lines shows: the points set in
// column `side` of AspectChartPoints, in the chart's display order, each in
// its point colour.
std::vector<AspectLineEntry> ChartAspectEntries(const CalcChartSlot& chart, int side);

// Draws the aspect lines inside a wheel: short radial marks at the
// positions of both sides' points (whatever the display switches say), and
// a line in the aspect's colour, style and orb-weighted width between every
// pair of points in aspect that the point selections, the aspect set and the
// display filter let through; with aspect glyphs on, a line other than a
// conjunction is broken in its middle (0.09 R) for the aspect's glyph.
// Within one chart each pair is tried once. Nothing is drawn unless the
// design names both circles of its aspect area. Leaves the context's pen
// and font as they were.
void DrawWheelAspectLines(const WheelCanvas& w, const WheelDesignRecord& design,
                          const AspectLineCharts& charts,
                          const std::vector<AspectLineEntry>& entries1,
                          const std::vector<AspectLineEntry>& entries2,
                          const AspectLineOptions& options);

// The same for the two charts the wheel driver hands over (their drawn
// forms): the sides are the charts' points set in AspectChartPoints and
// their extra ring points, and the charts are one when they stand for the
// same chart of the list.
void DrawWheelAspectLinesOfCharts(const WheelCanvas& w, const WheelDesignRecord& design,
                                  const CalcChartSlot& chart1, const CalcChartSlot& chart2,
                                  const AspectLineOptions& options);

} // namespace zn
