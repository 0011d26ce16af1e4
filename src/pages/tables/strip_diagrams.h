// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pages/drawing/draw_context.h"

namespace zn {

class PageObject;

// A vertical scale from 0 at the bottom to the object's modulus at the top
// with the selected points of a chart placed by the size of their
// declination (kind 68) or ecliptic latitude (69): north or positive on the
// left, south or negative on the right, glyphs pushed apart where they would
// meet. Draws into the frame's inner box; works on the report point
// selection prepared for the chart and leaves it whole.
void DrawDeclinationLatitudeStrip(DrawContext& dc, int slot, const PageObject& object,
                                  const DeviceBox& box, int kind);

// A horizontal scale from 0 to the object's modulus with the selected
// points at their longitudes in that modulus, glyphs pushed apart sideways.
void DrawModulusStripObject(DrawContext& dc, int slot, const PageObject& object,
                            const DeviceBox& box);

} // namespace zn
