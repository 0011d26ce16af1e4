// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/drawing/page_device.h"

#include <algorithm>
#include <cmath>

#include "core/basic/vb.h"
#include "pages/drawing/draw_context.h"
#include "platform/program_state.h"

namespace zn {

// Holds the values of the device a page is drawn on in one shared object, CurrentPageDevice, and
// derives colours, pen widths and the margin area from them. The colour functions resolve a
// colour, then fit it to the background's brightness and to whether the device has colour output.
// They read the shared object on every call, so it has to be filled in before drawing.
// TraitsOfPageDevice depends on its arguments alone.
DeviceTraits TraitsOfPageDevice(std::int32_t kind, bool enhancedMetafile)
{
    DeviceTraits t;
    if (kind == pdkScreen || kind == pdkNone)
        return t;
    t.ScreenFonts = false;
    t.Interactive = false;
    t.BoldGlyphs = false;
    t.GridPenShare = 0.5f;
    if (kind == pdkPrinter) {
        t.PointSizedText = true;
        t.ShowsPrintProgress = true;
        return t;
    }
    // Both metafile kinds get here, as would any kind not handled above.
    t.ClipsTableRows = false;
    t.PageCopy = true;
    t.WidePenPatterns = enhancedMetafile;
    t.FixedPenWidths = kind == pdkMetafileFile;
    return t;
}

PageDevice CurrentPageDevice;

void ResetPageDevice()
{
    CurrentPageDevice = PageDevice{};
}

float ScreenFontScale()
{
    const float t = CurrentPageDevice.ScreenTwipsPerPixel;
    return t > 0 ? 15.0f / t : 1.0f;
}

int RedOf(std::int32_t colour)
{
    return colour & 0xFF;
}
int GreenOf(std::int32_t colour)
{
    return (colour >> 8) & 0xFF;
}
int BlueOf(std::int32_t colour)
{
    return (colour >> 16) & 0xFF;
}
std::int32_t RgbOf(int red, int green, int blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

int MaxColourComponent(std::int32_t colour)
{
    return std::max({RedOf(colour), GreenOf(colour), BlueOf(colour)});
}

std::int32_t InvertBrightness(std::int32_t colour)
{
    const int m = MaxColourComponent(colour);
    if (m == 0)
        return colour & 0xFFFFFF;
    // The largest component m becomes 255 - m, so no result passes 255. Red 64 with green 16 gives
    // a factor of 191/64, hence red 191 and green 48.
    const double f = (255.0 - m) / m;
    auto scaled = [f](int c) { return static_cast<int>(std::nearbyint(c * f)); };
    return RgbOf(scaled(RedOf(colour)), scaled(GreenOf(colour)), scaled(BlueOf(colour)));
}

std::int32_t InvertColour(std::int32_t colour)
{
    auto inverted = [](int c) { return 255 - c; };
    const std::int32_t c = colour & 0xFFFFFF;
    return RgbOf(inverted(RedOf(c)), inverted(GreenOf(c)), inverted(BlueOf(c)));
}

namespace {

std::int32_t Background(std::int32_t background)
{
    return ResolveColour(background == -1 ? CurrentPageDevice.BackgroundColour : background);
}

} // namespace

std::int32_t AdjustDrawColour(std::int32_t colour, std::int32_t background)
{
    const std::int32_t back = Background(background);
    // The largest component decides, not perceived brightness: a pure blue background has 255 and
    // counts as light.
    const bool darkBack = MaxColourComponent(back) <= 128;
    const std::int32_t c = ResolveColour(colour);
    std::int32_t result = c;
    // Black needs its own case: InvertBrightness would leave it black, and so unseen on a black
    // background.
    if (c == kBlack || !CurrentPageDevice.DeviceColourOutput)
        result = darkBack ? kWhite : kBlack;
    else if (c == kWhite)
        result = back;
    else if (MaxColourComponent(c) <= 128 && darkBack)
        result = InvertBrightness(c);
    return result | kPaletteRelative;
}

std::int32_t AdjustFillColour(std::int32_t colour, std::int32_t background)
{
    if (!CurrentPageDevice.DeviceColourOutput)
        return kWhite;
    const std::int32_t c = ResolveColour(colour);
    if (MaxColourComponent(Background(background)) > 128)
        return c | kPaletteRelative;
    return InvertColour(c) | kPaletteRelative;
}

std::int16_t ScaledPenWidth(std::int16_t width)
{
    const double w = std::nearbyint(width * static_cast<double>(CurrentPageDevice.PenScale));
    // Clamped before the cast so that it fits 16 bits: width 20000 at scale 2 gives 32767, and
    // width 0 gives 1.
    return static_cast<std::int16_t>(std::clamp(w, 1.0, 32767.0));
}

void GetMarginArea(std::int32_t width, std::int32_t height, std::int32_t& left, std::int32_t& top,
                   std::int32_t& areaWidth, std::int32_t& areaHeight)
{
    const PageDevice& d = CurrentPageDevice;
    left = RoundEven(width * static_cast<double>(d.MarginLeft));
    // Rounded independently of the left edge, so the parts may not add up: width 5 with margins
    // 0.5 and 0 gives left 2 and area 2.
    areaWidth = RoundEven(width * (1.0 - d.MarginLeft - d.MarginRight));
    top = RoundEven(height * static_cast<double>(d.MarginTop));
    areaHeight = RoundEven(height * (1.0 - d.MarginTop - d.MarginBottom));
}

ZN_PROGRAM_STATE_RESET(kResetPages + 11, PageDevice, ResetPageDevice);

} // namespace zn
