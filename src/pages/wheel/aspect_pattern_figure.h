// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "calc/aspects/aspect_patterns.h"
#include "calc/aspects/aspect_set.h"

class QPainter;

namespace zn {

// The preview of an aspect pattern definition: an idealised figure whose
// chain points sit on a circle at the exact aspect angles of the set, joined
// by aspect lines with the aspect's glyph in the middle of each. No chart is
// needed. All lengths in pixels; angles run as on a wheel (0 at 9 o'clock,
// counter-clockwise, 90 at the bottom).

struct PatternFigureSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// One aspect line. With a glyph it is drawn as two half-lines that leave
// room round the middle (which cross past their ends when the line is
// shorter than 0.15 of the radius), the glyph's top centre at glyphX, glyphY.
struct PatternFigureLine {
    int aspect = 0; // record position in the set
    PatternFigureSegment whole;
    bool withGlyph = false;
    PatternFigureSegment first, second;
    double glyphX = 0, glyphY = 0;
};

struct PatternFigureLayout {
    int cx = 0, cy = 0;      // whole pixels
    double outerRadius = 0;  // 0.475 of the smaller side: the spokes' circle
    double innerRadius = 0;  // 0.9 of it, filled, hiding the spokes inside
    double figureRadius = 0; // 0.95 of that: where the chain points lie
    std::array<double, 6> spokeAngles{0, 30, 60, 90, 120, 150}; // diameters
    std::vector<double> positions; // 1..NumElements: angle of each chain position
    std::vector<PatternFigureLine> lines;
};

// The figure in a box (left, top, width, height). Each chain element moves
// the angle on by its aspect's angle (back when P2Behind); a conjunction
// moves it 0.5 degree and has no glyph; an element without an aspect draws
// nothing and the next starts from the same point. Extra elements join the
// angles of their chain positions; one whose aspect number is not a record of
// the set, or whose position has no angle (the last point of an open chain),
// is left out.
PatternFigureLayout LayoutAspectPatternFigure(const AspectPatternDef& def, const AspectSet& set,
                                              int left, int top, int width, int height,
                                              bool aspectGlyphs, int halfGlyphHeight);

// One line from the centre offsets (x1, y1) to (x2, y2).
PatternFigureLine PatternAspectLine(int aspect, double x1, double y1, double x2, double y2, int cx,
                                    int cy, int radius, int halfGlyphHeight, bool withGlyph);

// Paints the layout: light grey circles and spokes on the background colour
// (0xBBGGRR), each line in its aspect's colour and line style.
void PaintAspectPatternFigure(QPainter& painter, const PatternFigureLayout& layout,
                              const AspectSet& set, std::int32_t background);

// Clears the painter's device to the background and draws the figure of the
// definition in the box with CurrentAspectSet and the display switch for
// aspect glyphs.
void DrawAspectPatternFigure(QPainter& painter, int left, int top, int width, int height,
                             const AspectPatternDef& def, std::int32_t background);

} // namespace zn
