// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pages/wheel/wheel_canvas.h"
#include "pages/wheel/wheel_design.h"

namespace zn {

struct CalcChartSlot;

// An arc of the circle about (cx, cy) of `radius`, from wheel angle `start`
// to `end` (degrees, 0 at 9 o'clock, growing counter-clockwise on the
// screen): from (cx - r cos start, cy + r sin start) counter-clockwise to
// the point of `end`, every coordinate rounded half to even.
void DrawArc(DrawContext& dc, double cx, double cy, double radius, double start, double end);

// What the house painters need beyond the design: how the wheel shows its
// houses.
struct HouseDisplay {
    bool equalHouses = false;    // every house drawn 30 degrees from cusp 1
    bool houseExpansion = false; // cusp lines make way for the point rings
};

// The house band of chart ring `ring` (1..5): the positions of the cusps
// written between the circles of CuspTexts(ring, j), j = 1 then 2 (j = 2
// only when j = 1 is set), with ticks at the band's edges, intercepted
// signs, and in text styles 2 to 4 a frame of lozenges, drops or ogee
// arches. The written positions are the cusps less `labelOffset` unless
// `keepPositions`; angles always follow the drawn cusps. Ends with the font
// manager reset.
void DrawHouseBand(const WheelCanvas& w, const WheelDesignRecord& design,
                   const CalcChartSlot& chart, int ring, double labelOffset, bool keepPositions,
                   const HouseDisplay& display);

// The twelve cusp lines of a chart between the circles of CuspLines(ring, j)
// (j = 2 only when j = 1 is set), the angles with their own pen, arrowheads
// on the Ascendant and Midheaven when asked (also when their line is
// white); with house expansion only across the circle gaps that no point
// ring spans.
void DrawCuspLines(const WheelCanvas& w, const WheelDesignRecord& design,
                   const CalcChartSlot& chart, int ring, const HouseDisplay& display);

// The house numbers 1 to 6 in the middle of their houses and 7 to 12
// opposite them, between the circles of HouseNumbers(ring, j).
void DrawHouseNumbers(const WheelCanvas& w, const WheelDesignRecord& design,
                      const CalcChartSlot& chart, int ring, const HouseDisplay& display);

} // namespace zn
