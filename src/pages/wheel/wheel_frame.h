// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

#include <QPainterPath>
#include <QPointF>

#include "pages/drawing/draw_context.h"
#include "pages/drawing/page_device.h"
#include "pages/wheel/wheel_design.h"

namespace zn {

// Label kinds of a zodiac band:
//  1 none; 2/3 sign glyph upright/turned; 4/7 the unit number at each
//  division line upright/turned; 5/6 sign abbreviation; 8/9 ruler glyph;
//  10/11 ruler abbreviation; 12/13 nakshatra glyph; 14/15 nakshatra
//  abbreviation.
enum ZodiacLabelKind : std::int16_t {
    zlNone = 1,
    zlSignGlyph = 2,
    zlSignGlyphTurned = 3,
    zlUnitNumber = 4,
    zlSignAbbr = 5,
    zlSignAbbrTurned = 6,
    zlUnitNumberTurned = 7,
    zlRulerGlyph = 8,
    zlRulerGlyphTurned = 9,
    zlRulerAbbr = 10,
    zlRulerAbbrTurned = 11,
    zlNakshatraGlyph = 12,
    zlNakshatraGlyphTurned = 13,
    zlNakshatraAbbr = 14,
    zlNakshatraAbbrTurned = 15,
};

// What the frame needs beyond the design: the display switch, the rulership
// system 1..n of the
// ruler labels, and the degrees a band of a zodiac kind 0..3 adds to the
// reference longitude on chart wheel w (empty: 0).
struct WheelFrameContext {
    bool proportionalHouses = true;
    int rulershipSet = 1;
    std::function<double(int zodiacKind, int wheel)> zodiacOffset;
};

// Where longitude `angle` (degrees) lies at `radius` from the wheel centre,
// `reference` at 9 o'clock and larger longitudes counter-clockwise with the
// screen's y growing downwards: (-r cos d, r sin d), d = angle - reference.
void AngleToWheelXY(float angle, float reference, float radius, float& x, float& y);

// Draws the zodiac frame of every chart wheel of a validated design: for
// each wheel's two zodiac bands the division lines, ticks, fills and labels.
// `radius` is the full wheel radius in device pixels; `referenceLongitude`
// lies at 9 o'clock. Sets CurrentPageDevice.HousesExpanded (off once a band
// is drawn). The font manager is reset and the context's state restored at
// the end.
void DrawWheelFrame(DrawContext& dc, const WheelDesignRecord& design, std::int16_t radius,
                    std::int16_t centreX, std::int16_t centreY, float referenceLongitude,
                    const WheelFrameContext& context);

// The closed outline of the band between radii r1 and r2 from longitude
// `fromDeg` over `spanDeg` degrees (positive: counter-clockwise on screen),
// `fromDeg` measured from 9 o'clock.
QPainterPath AnnularSectorPath(QPointF centre, double r1, double r2, double fromDeg,
                               double spanDeg);

} // namespace zn
