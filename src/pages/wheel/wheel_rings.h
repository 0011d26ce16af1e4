// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>

#include "pages/wheel/wheel_canvas.h"
#include "pages/wheel/wheel_design.h"

namespace zn {

// The degrees a zodiac band of a kind (0..3) adds to the rotation on chart
// ring i (1..5); empty: none.
using ZodiacOffsetOf = std::function<double(int zodiacKind, int chartRing)>;

// Paints the circles of a design from circle 1 (the outermost) inwards,
// each a filled disc or an outline, and, in the bands marked to show them,
// the twelve coloured sign sectors (or thirteen constellations) as pies
// that the next filled disc covers in the middle. Changes the fill settings
// of `design` (the driver's copy) for the painters that follow: circles not
// filled carry white, a band's inner circle is filled with the colour
// beneath it and its outer circle is not. Sectors are painted only in
// colour on a device that does not flood-fill the frame's divisions.
void DrawWheelRings(const WheelCanvas& w, WheelDesignRecord& design,
                    const ZodiacOffsetOf& zodiacOffset);

// Repaints the innermost circle as a filled disc over the aspect lines when
// the aspect area ends outside it and the circle is visible and filled.
void DrawCentreDisc(const WheelCanvas& w, const WheelDesignRecord& design);

// The colour a design fill is painted with: white is the page background
// (with the palette-relative flag), anything else as it is; no colour
// output fills nothing but the background.
DrawColour DesignFillColour(std::int32_t colour);

} // namespace zn
