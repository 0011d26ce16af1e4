// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "pages/drawing/device_traits.h"

namespace zn {

// Where a page goes.
enum PageDeviceKind : std::int32_t {
    pdkNone = 0,
    pdkScreen = 1,            // a chart window's buffer
    pdkPrinter = 2,           // a printed (or PDF) page
    pdkMetafileFile = 3,      // a metafile saved to PageDevice::OutputFile
    pdkMetafileClipboard = 4, // a metafile put on the clipboard
};

// The values of the device a page is being drawn on, set when its output
// begins and read while drawing. Colours are 0x00BBGGRR. Device units are
// 32-bit: a page at printer resolution never wraps.
struct PageDevice {
    std::int32_t Kind = pdkNone;
    // The background and the text and line colour of the page.
    std::int32_t BackgroundColour = 0xFFFFFF;
    std::int32_t ForegroundColour = 0;
    bool DeviceColourOutput = true; // false: black and white
    bool DeviceFloodFill = true;    // divisions are filled on this device
    // The larger of the horizontal and vertical pixels per inch.
    std::int16_t DevicePixelsPerInch = 96;
    // Multiplies every point size of the font manager (1 normally).
    float DeviceFontScale = 1.0f;
    // Device pixels per unit of a page design's font sizes.
    float PageFontScale = 1.0f;
    // Twips per screen pixel, vertically: 15 at 96 dots per inch.
    float ScreenTwipsPerPixel = 15.0f;
    // Line width factor of the device (1 on the screen).
    float PenScale = 1.0f;
    // Houses are drawn expanded (30 degrees each) rather than proportionally.
    bool HousesExpanded = false;

    // Device units per page-design pixel.
    float DeviceScale = 1.0f;
    // Vertical over horizontal resolution when the vertical one is the
    // smaller, else 1: painters divide vertical sizes by it.
    float PixelAspect = 1.0f;
    // The drawing area, device units.
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Page margins, fractions of the page width and height (settings).
    float MarginLeft = 0;
    float MarginRight = 0;
    float MarginTop = 0;
    float MarginBottom = 0;
    // The user's screen colours (settings).
    std::int32_t ScreenForeColour = 0;
    std::int32_t ScreenBackColour = 0xFFFFFF;
    // Metafile pages: the file a saved page goes to (empty: the caller asks
    // the user; cleared after every page), and the form of the metafile
    // (true: the scalable vector form, SVG; false: a placeable Windows
    // metafile) with its extension.
    std::string OutputFile;
    std::string TempMetafileName;
    bool EnhancedMetafile = false;
    std::string MetafileExtension = ".wmf";
};

// The traits of a page device: the one place where the kind of device a
// page is opened on becomes what its painters do differently. An enhanced
// metafile is the scalable vector form, which keeps patterned wide pens.
DeviceTraits TraitsOfPageDevice(std::int32_t kind, bool enhancedMetafile = false);

extern PageDevice CurrentPageDevice;
void ResetPageDevice();

// 15 over the screen's twips per pixel: 1 on a 96 dots-per-inch screen.
float ScreenFontScale();

// Red, green and blue parts of a 0x00BBGGRR colour.
int RedOf(std::int32_t colour);
int GreenOf(std::int32_t colour);
int BlueOf(std::int32_t colour);
std::int32_t RgbOf(int red, int green, int blue);
// The largest of the three components.
int MaxColourComponent(std::int32_t colour);
// Each component times (255 - m) / m, m the largest, rounded: a dark colour
// becomes as bright as it was dark. Black stays black.
std::int32_t InvertBrightness(std::int32_t colour);
// 255 minus each component of the low 24 bits: black and white swap, and
// inverting twice gives the colour back.
std::int32_t InvertColour(std::int32_t colour);

// The colour for lines and text on a background (-1: the page's): black
// becomes white on a dark background; with colour output white becomes the
// background and a dark colour on a dark background is brightened; without
// it everything is black on a light background and white on a dark one.
// System colours are resolved first, then masked to 24 bits; the result
// carries the palette-relative flag.
std::int32_t AdjustDrawColour(std::int32_t colour, std::int32_t background = -1);
// The colour for filled areas: white without colour output, else the colour
// (inverted on a dark background), with the palette flag.
std::int32_t AdjustFillColour(std::int32_t colour, std::int32_t background = -1);

// A pen width times the device's pen scale, rounded, at least 1.
std::int16_t ScaledPenWidth(std::int16_t width);

// The area inside the settings' margins for a page of a size: each value
// rounded half to even.
void GetMarginArea(std::int32_t width, std::int32_t height, std::int32_t& left, std::int32_t& top,
                   std::int32_t& areaWidth, std::int32_t& areaHeight);

} // namespace zn
