// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/aspect_filter.h"

namespace zn {

// Builds a line's pen, making wide plain pens solid but leaving psNull alone so it stays undrawn.
PenSpec CreateLinePen(std::int16_t style, std::int16_t width, DrawColour colour, bool plain)
{
    PenSpec pen{style, width, colour, false};
    if (plain && width > 1 && style != psNull)
        pen.Style = psSolid;
    return pen;
}

} // namespace zn
