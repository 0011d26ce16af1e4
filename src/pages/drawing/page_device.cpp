#include "pages/drawing/page_device.h"

#include <algorithm>
#include <cmath>

namespace zn {

PageDevice CurrentPageDevice;

void ResetPageDevice()
{
    CurrentPageDevice = PageDevice{};
}

namespace {

int Red(std::int32_t c)
{
    return c & 0xFF;
}
int Green(std::int32_t c)
{
    return (c >> 8) & 0xFF;
}
int Blue(std::int32_t c)
{
    return (c >> 16) & 0xFF;
}
int Brightness(std::int32_t c)
{
    return (Red(c) * 299 + Green(c) * 587 + Blue(c) * 114) / 1000;
}

} // namespace

std::int32_t AdjustDrawColour(std::int32_t colour, std::int32_t background)
{
    const PageDevice& d = CurrentPageDevice;
    const std::int32_t back = background == -1 ? d.BackgroundColour : background;
    colour &= 0xFFFFFF;
    if (!d.DeviceColourOutput)
        return Brightness(back) < 128 ? 0xFFFFFF : 0;
    if (colour == 0xFFFFFF)
        return back;
    if (Brightness(back) < 128 && Brightness(colour) < 96) {
        auto lift = [](int v) { return std::min(255, v + 128); };
        return lift(Red(colour)) | (lift(Green(colour)) << 8) | (lift(Blue(colour)) << 16);
    }
    return colour;
}

std::int16_t ScaledPenWidth(std::int16_t width)
{
    const double w = std::nearbyint(width * static_cast<double>(CurrentPageDevice.PenScale));
    return static_cast<std::int16_t>(std::max(1.0, w));
}

} // namespace zn
