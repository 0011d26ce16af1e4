// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>

#include "pages/drawing/draw_context.h"

namespace zn {

// Draws a wheel's frame (its circles, sign sectors and zodiac bands): the
// part of a wheel that most of the drawing time goes into and that stays the
// same while only the points, aspects or display switches change.
//
// `draw` is run at least once on every call, so whatever it changes besides
// the drawing happens on every call; it must start from the same inputs
// each time it is run. On a painter that lands straight on an image's
// pixels, a frame whose recorded calls were seen before is painted from an
// image of it (drawn the second time the same frame is asked for and kept
// for the next ones); any other surface, and any frame that reads pixels
// back or draws images, gets the calls themselves. A frame that has been new
// at every one of the last few draws (a wheel turning with an animated chart)
// is mostly drawn straight, without recording it first, and only looked for
// again now and then. The kept images go with ClearFrameLayers and the
// program-state reset.
using FrameDrawing = std::function<void(DrawContext& target)>;
void DrawFrameLayer(DrawContext& dc, const FrameDrawing& draw);

void ClearFrameLayers();

// What the layers did since the last ClearFrameLayers: frames drawn
// directly, layers drawn, frames painted from a kept layer, and frames
// recorded to be looked for among the kept ones.
struct FrameLayerCounts {
    int direct = 0;
    int recorded = 0;
    int drawn = 0;
    int reused = 0;
};
FrameLayerCounts FrameLayerCountsNow();

} // namespace zn
