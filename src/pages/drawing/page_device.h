#pragma once

#include <cstdint>

namespace zn {

// The values of the device a page is being drawn on, set when its output
// begins and read while drawing. Colours are 0x00BBGGRR.
struct PageDevice {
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
};

extern PageDevice CurrentPageDevice;
void ResetPageDevice();

// The colour to draw with on a background (-1: the device's background):
// black or white by brightness 128 without colour output, the background for
// white, and dark colours lifted on a dark background.
std::int32_t AdjustDrawColour(std::int32_t colour, std::int32_t background = -1);

// A pen width 1..n times the device's line scale, rounded, at least 1.
std::int16_t ScaledPenWidth(std::int16_t width);

} // namespace zn
