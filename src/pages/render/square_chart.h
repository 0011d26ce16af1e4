// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "pages/drawing/draw_context.h"
#include "pages/render/square_cell_texts.h"
#include "pages/wheel/wheel_design.h"

namespace zn {

class PageFormat;
class PageObject;
struct PageSettings;

// The object kinds drawn as square charts.
enum SquareChartKind : int {
    sckTraditional = 49,  // houses; inner square half the size
    sckTraditional2 = 50, // houses; inner square a third of the size
    sckSouthIndian = 51,  // signs in fixed boxes
    sckNorthIndian = 52,  // houses in a diamond, labelled with their signs
};

// The lines of a square chart in device pixels: the box (L, T, R, B), the
// inner square (iL, iT, iR, iB; right and bottom two pixels past the
// proportion's edge) and the centre (cx, cy). Rounded to whole pixels.
struct SquareChartGeometry {
    int L = 0, T = 0, R = 0, B = 0;
    int iL = 0, iT = 0, iR = 0, iB = 0;
    int cx = 0, cy = 0;
};
SquareChartGeometry SquareChartGeometryOf(DeviceBox box, int kind);

// One of the twelve cells of a kind: its rectangle, its shape (1..10: the
// part of the rectangle it really covers), the key of the points it shows,
// the house or sign it is labelled with, and whether its points run in
// descending longitude. ascendantSign: the sign 1..12 of the Ascendant.
struct SquareCell {
    int l = 0, m = 0, e = 0, f = 0;
    int shape = 0;
    // Where the label stands in the cell (DrawSquareCellLabel): the shape,
    // or for a triangle of the North Indian chart its shape + 10.
    int labelShape = 0;
    int key = 0;
    int label = 0;
    bool reverse = false;
};
SquareCell SquareCellOf(const SquareChartGeometry& g, int kind, int cell, int ascendantSign);

// The points of the chart in `slot` as a square chart shows them: every
// point of the displayed selection with a position, the Ascendant and MC
// included whatever the wheels left out, keyed by house in the chart's own
// cusps (kinds 49, 50) or by sign (51, 52). Nothing of the slot is written.
SquareChartPoints SquareChartPointsOf(int slot, int kind);

// Writes a cell's label: the house number (kinds 49, 50) or the sign's glyph
// in its colour (51, 52), towards the centre of the chart.
void DrawSquareCellLabel(DrawContext& dc, const WheelDesignRecord& design, int value, int shape,
                         int l, int m, int e, int f, int kind);

// Draws a square chart of the chart in `slot` into the box with the design:
// the two squares in the styles of the design's rings, the division lines,
// the cusp texts of the traditional kinds, and each cell's label and points.
// Texts are sized in proportion to the object's width on the page (the
// page format's design width), growing half as fast past 1.2 times; the
// device's scale factors are as before afterwards.
void DrawSquareChart(DrawContext& dc, const WheelDesignRecord& design, int slot,
                     const PageFormat& format, DeviceBox box, int kind);

// The page renderer's call: the "square" wheel design, or the default
// single-chart design when it cannot be read; nothing is drawn when neither
// can.
void DrawSquareChartObject(DrawContext& dc, int slot, const PageFormat& format,
                           const PageObject& object, DeviceBox box, int kind,
                           const PageSettings& settings);

// Installs the square charts' painter for the page renderer.
void RegisterSquareChartPainter();

} // namespace zn
