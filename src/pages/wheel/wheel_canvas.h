// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <string>

#include "pages/drawing/draw_context.h"
#include "pages/drawing/page_device.h"
#include "pages/wheel/wheel_design.h"

namespace zn {

class FontManager;

// One wheel as its painters see it: the context (whose traits tell what the
// device does differently), the centre and radius R in device units and the
// rotation (the longitude at 9 o'clock). Every radius of a design is a
// fraction of R.
struct WheelCanvas {
    DrawContext& dc;
    int centreX = 0;
    int centreY = 0;
    int radius = 0;
    float rotation = 0;

    // centre + (-r cos d, r sin d), d = angle - rotation, rounded to whole
    // device units (halves to even).
    QPoint At(double angle, double r) const;
    // The point opposite through the centre.
    QPoint Mirror(double angle, double r) const;
    // The same with no rotation: for angles already taken from 9 o'clock.
    QPoint AtWheelAngle(double wheelAngle, double r) const;
    // R x the radius of circle n (1..20); 0 for a circle outside that.
    double CircleRadius(const WheelDesignRecord& design, int circle) const;
    // The box of a circle of radius r about the centre, each edge rounded.
    DeviceBox Box(double r) const;
};

// Glyph bytes and plain text as the context draws them.
QString DrawnGlyphs(const std::string& glyphs);
QString DrawnText(const std::string& text);

// Sets the symbol font (type 3) of a size and gives half its height,
// rounded, for centring a text on a point.
int SetSymbolFont(FontManager& fonts, const WheelCanvas& w, float size, bool bold, bool italic,
                  const std::string& sample = {});

// Writes a text centred on `at`: its top half a font height above.
void WriteCentred(DrawContext& dc, QPoint at, int halfHeight, const QString& text,
                  DrawColour colour);

// The extent of the ink of a text that WriteCentred writes in the context's
// current font: twice the ink's farthest reach from the point it is centred
// on, across and up or down, so that a box of that size centred on the
// point holds it (texts are centred by their advance and font height, not
// by their ink).
QSizeF CentredInkExtent(const DrawContext& dc, int halfHeight, const QString& text);

// A pen of a design's style, scaled width and adjusted colour.
PenSpec DesignPen(std::int16_t style, std::int16_t width, std::int32_t colour);

// Two-digit degrees or minutes followed by their glyph: always 3 characters.
QString TwoDigitsWith(int value, const std::string& glyph);

} // namespace zn
