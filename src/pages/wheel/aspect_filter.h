// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calc/aspects/aspect_display_filter.h"
#include "pages/drawing/draw_context.h"

namespace zn {

// The pen of a styled line (style psSolid..psNull, width in device units).
// A plain pen draws a line wider than one unit solid whatever its style, as
// the old metafile format can hold nothing else; the extended pen keeps the
// style at every width (round ends). Width 1 is the same either way.
PenSpec CreateLinePen(std::int16_t style, std::int16_t width, DrawColour colour, bool plain);

} // namespace zn
