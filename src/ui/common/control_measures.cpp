// SPDX-License-Identifier: AGPL-3.0-or-later
// The screen's twips and shade the controls share, and the arithmetic of
// rectangles and colour counts.
#include <cmath>

#include "core/settings/program_settings.h"
#include "pages/drawing/draw_colour.h"
#include "pages/drawing/page_device.h"
#include "platform/program_state.h"
#include "ui/common/control_helpers.h"

namespace zn {

std::int32_t ScreenTwipsPerPixelX = 15, ScreenTwipsPerPixelY = 15;
bool DarkBackground = false;
std::int32_t ContrastColour = 0;
ZN_PROGRAM_STATE_RESET(kResetUi + 20, ContrastColour, [] {
    ScreenTwipsPerPixelX = ScreenTwipsPerPixelY = 15;
    DarkBackground = false;
    ContrastColour = 0;
});

void UpdateContrastColor()
{
    DarkBackground = MaxColourComponent(ResolveColour(ProgramSettings.BackColor)) <= 128;
    ContrastColour = DarkBackground ? kWhite : kBlack;
    // The saved "Reverse" flag and the pages' screen text follow the shade
    // as resolved here: a system colour has no components of its own.
    ProgramSettings.Reverse = DarkBackground;
    CurrentPageDevice.ScreenForeColour = ContrastColour;
}

ShrinkRectangle& ShrinkRect(ShrinkRectangle& r, std::int32_t margin)
{
    r.left += margin;
    r.top += margin;
    r.right -= margin;
    r.bottom -= margin;
    return r;
}

float DeviceColorCount(int bitsPerPixel, int planes)
{
    if (bitsPerPixel < 1 || planes < 1)
        return 0;
    const double n = std::pow(std::pow(2.0, bitsPerPixel), planes);
    return std::isfinite(n) && n <= 3.4e38 ? static_cast<float>(n) : 0.0f;
}

} // namespace zn
