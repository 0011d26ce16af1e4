// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "pages/drawing/draw_context.h"

namespace zn {

class PageObject;
struct ReportSettings;

// The points of a chart by their place to the horizon and the meridian:
// [east][below], east being less than 180 degrees after the MC in zodiacal
// order and below less than 180 degrees after the Ascendant. A point on the
// Ascendant counts below, on the Descendant above, on the MC east, on the IC
// west. The Ascendant, MC, Vertex and Equatorial Ascendant never count.
struct QuadrantCounts {
    std::array<std::array<std::int16_t, 2>, 2> count{};
    std::int16_t At(bool east, bool below) const { return count[east ? 1 : 0][below ? 1 : 0]; }
};

// Counts the points of `slot` selected for chart 1 of the report point
// selection, each 1 or, weighted, its entry of the point weights (reloaded
// from the user's file first).
QuadrantCounts CountQuadrants(int slot, bool weighted);

// The "Quadrants" object: the counts in three circles side by side across
// the box, quartered, halved east and west, halved above and below. The
// circles take their size from the box's height alone. Works on the report
// point selection as prepared for the chart.
void DrawQuadrantsObject(DrawContext& dc, int slot, const PageObject& object, DeviceBox box);

// The page renderer's call: the chart's report points selected from its
// point file around the drawing, the selection put back afterwards.
void DrawQuadrantsObjectFor(DrawContext& dc, int slot, const PageObject& object, DeviceBox box,
                            const ReportSettings& settings);

} // namespace zn
