// SPDX-License-Identifier: AGPL-3.0-or-later
// The frames' lines and captions, drawn through any FrameSurface.
#include <algorithm>
#include <string>

#include "core/basic/vb.h"
#include "ui/common/form_frames.h"

namespace zn {

namespace {

// Builds the frames from single straight lines on a FrameSurface, so the surface alone decides how
// units and system colours reach the screen. The sunken frames all end in DrawSunkenFrameOnObject,
// which draws outside the rectangle it gets. DrawCaptionedFrame measures its text, has
// DrawGroovedFrame draw the box and prints over the top line last.
constexpr std::int32_t kFrameWhite = 0xFFFFFF;

} // namespace

// White lies on the top and left edges, while the grey lines stand 20 units inside the bottom and
// right ones: with left 0 and width 3000 the right line is at 2980, still within the area.
void DrawFormBorder3D(FrameSurface& form, double left, double top, double width, double height)
{
    form.Line(left, top, left + width, top, kFrameWhite);
    form.Line(left, top, left, top + height, kFrameWhite);
    constexpr std::int32_t grey = 0x808080;
    form.Line(left + 20, top + height - 20, left + width, top + height - 20, grey);
    form.Line(left + width - 20, top + 20, left + width - 20, top + height, grey);
}

void DrawControlFrame(FrameSurface& form, std::int32_t left, std::int32_t top, std::int32_t width,
                      std::int32_t height)
{
    FrameRect r{left, top, left + width, top + height, 20, 20, kSysButtonShadow, kSys3DHighlight};
    DrawSunkenFrame(form, r);
}

void DrawSunkenFrame(FrameSurface& form, FrameRect& r)
{
    DrawSunkenFrameOnObject(form, r);
}

void DrawSunkenFrameOnObject(FrameSurface& surface, FrameRect& r)
{
    r.sideThickness = std::max(r.sideThickness, 20);
    // One line for each full 20 units: a thickness of 50 gives lines at 20 and 40, and one of 10,
    // raised to 20, gives a single line.
    for (std::int32_t d = 20; d <= r.sideThickness; d += 20) {
        // Each line is lengthened by d at both ends so that it meets the top and bottom lines of
        // the same d at the corners.
        surface.Line(r.left - d, r.top - d, r.left - d, r.bottom + d, r.colour1);
        surface.Line(r.right + d, r.top - d, r.right + d, r.bottom + d, r.colour2);
    }
    r.topThickness = std::max(r.topThickness, 20);
    for (std::int32_t d = 20; d <= r.topThickness; d += 20) {
        surface.Line(r.left - d, r.top - d, r.right + d, r.top - d, r.colour1);
        surface.Line(r.left - d, r.bottom + d, r.right + d, r.bottom + d, r.colour2);
    }
}

void DrawRectFrame(FrameSurface& surface, FrameRect& r)
{
    const bool pixels = surface.ScaleMode() == kScalePixels;
    FrameRect f{r.left, r.top, r.right, r.bottom, 20, 20, kSysButtonShadow, kSys3DHighlight};
    // The 20-unit steps are meant as twips; on a pixel surface they would be 20 pixels wide. A
    // left of 10 pixels becomes 150 twips, and its line lies at 130.
    if (pixels) {
        surface.SetScaleMode(kScaleTwips);
        f.left *= 15;
        f.top *= 15;
        f.right *= 15;
        f.bottom *= 15;
    }
    // The caller's record is never scaled, so it stays as it was.
    DrawSunkenFrameOnObject(surface, f);
    // The mode goes back to pixels so that the caller's next coordinates are not taken as twips.
    if (pixels)
        surface.SetScaleMode(kScalePixels);
}

void DrawGroovedFrame(FrameSurface& form, FrameRect& r)
{
    r.sideThickness = std::max(r.sideThickness, 15);
    const double l = r.left, t = r.top, rt = r.right, b = r.bottom;
    // The groove is two rectangles 15 units apart: this one in colour2, then the same shape in
    // colour1 moved 15 up and to the left.
    form.Line(l + 15, t + 15, l + 15, b, r.colour2);
    form.Line(l + 15, b, rt, b, r.colour2);
    form.Line(rt, b, rt, t + 15, r.colour2);
    form.Line(rt, t + 15, l + 15, t + 15, r.colour2);
    form.Line(l, t, l, b, r.colour1);
    form.Line(l, t, rt + 15, t, r.colour1);
    form.Line(rt - 15, t + 30, rt - 15, b, r.colour1);
    form.Line(l + 30, b - 15, rt - 15, b - 15, r.colour1);
}

void DrawCaptionedFrame(FrameSurface& form, const FrameRect& rectangle, const std::string& caption,
                        int alignment)
{
    const std::string text = " " + caption + " ";
    const double w = RoundHalfEven(form.TextWidth(text));
    const double h = RoundHalfEven(form.TextHeight(text));
    // The top line drops by 15 plus a quarter of the text height, so that it runs behind the
    // caption: a height of 200 gives 65.
    FrameRect frame{rectangle.left,
                    rectangle.top + 15 + static_cast<std::int32_t>(RoundHalfEven(h / 4)),
                    rectangle.right - 15,
                    rectangle.bottom - 15,
                    0,
                    0,
                    kSysButtonShadow,
                    kSys3DHighlight};
    DrawGroovedFrame(form, frame);
    const double span = rectangle.right - rectangle.left;
    double x = rectangle.left;
    // In a span of 3000 a text 600 wide is centred at 1200 from the left; a value other than 0 or
    // 1 centres too.
    if (alignment == 0)
        x += form.TextWidth("  ");
    else if (alignment == 1)
        x += span - w - form.TextWidth("  ");
    else
        x += (span - w) / 2;
    // This has to follow the frame, because the opaque background is what clears the gap in the
    // top line.
    form.PrintOpaque(x, rectangle.top + 15, text);
}

} // namespace zn
