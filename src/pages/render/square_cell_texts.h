// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/values/chart_points.h"
#include "pages/drawing/draw_context.h"
#include "pages/wheel/wheel_design.h"

namespace zn {

// The points a square chart shows and the cell key of each: the chart's
// displayed points (the angles always among them) in longitude order, and
// per point its house (traditional charts) or its sign (Vedic charts). Kept
// by the chart object itself, so the chart slot's own lists stay as the
// wheels left them.
struct SquareChartPoints {
    std::vector<int> displayed;
    std::array<std::int16_t, kMaxPoints + 1> key{};
    // The points whose key is `key`.
    int CountOf(int key) const;
};

// The sign, degrees and minutes of house `house`'s cusp along its cusp line,
// from the outer end (l, m) to the inner end (e, f), when the design's cusp
// text band is set: with the sign glyph shown, the glyph above the middle of
// the line and the degrees left and the minutes right of it, raised by the
// glyph's height, whichever way the line runs; without it the degrees at
// 0.55 and the minutes at 0.45 of the line from its outer end (mirrored for a
// line running leftwards), on the line.
void DrawSquareCuspLabel(DrawContext& dc, const WheelDesignRecord& design, int house, int l, int m,
                         int e, int f, int slot);

// The part of a cell's rectangle its points stand in, as fractions across
// (X0..X1) and down (Y0..Y1), and the rows it holds before the glyphs
// shrink; shapes 1..10.
struct SquarePointArea {
    float X0, X1, Y0, Y1;
    int Rows;
};
SquarePointArea SquarePointAreaOf(int shape);

// The n points of the cell's key in the cell (left l, top m, right e,
// bottom f; shape 1..10): one row each, centred in the point area and spaced
// evenly, closer and with smaller point glyphs once there are more than the
// area's rows. Each row holds the point glyph and, where the design's first
// planet ring gives the column a place, the sign glyph, degrees, minutes and
// retrograde mark. reverse: the points in descending longitude.
void DrawSquareCellPoints(DrawContext& dc, const WheelDesignRecord& design, int key, int shape,
                          int l, int m, int e, int f, int n, int slot,
                          const SquareChartPoints& points, bool reverse);

} // namespace zn
