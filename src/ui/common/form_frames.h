// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

class QPainter;
class QPalette;

namespace zn {

// The 3D decoration that dialogs draw themselves: a raised border, sunken
// frames around controls and rectangles, and grooved group frames with a
// caption in their top line. Coordinates are the surface's own units: twips
// (15 to a pixel) or pixels; colours are RGB with red in the low byte, or
// system colours (0x80000000 + index) that follow the desktop's scheme.

// Fields in order: the rectangle, the side and the top-and-bottom
// thicknesses, the colour of the left and top lines, of the right and bottom.
struct FrameRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t sideThickness = 0, topThickness = 0;
    std::int32_t colour1 = 0, colour2 = 0;
};

inline constexpr std::int32_t kScaleTwips = 1;
inline constexpr std::int32_t kScalePixels = 3;
inline constexpr std::int32_t kSysButtonShadow = static_cast<std::int32_t>(0x80000010);
inline constexpr std::int32_t kSys3DHighlight = static_cast<std::int32_t>(0x80000014);

// What the frames draw on: lines, texts and the scale mode.
class FrameSurface {
  public:
    virtual ~FrameSurface() = default;
    virtual void Line(double x1, double y1, double x2, double y2, std::int32_t colour) = 0;
    virtual std::int32_t ScaleMode() const = 0;
    virtual void SetScaleMode(std::int32_t mode) = 0;
    virtual double TextWidth(const std::string& text) = 0;
    virtual double TextHeight(const std::string& text) = 0;
    // The text with its top left corner at x, y on an opaque background.
    virtual void PrintOpaque(double x, double y, const std::string& text) = 0;
};

// A surface over a painter on a widget or image; twips are drawn at 15 to
// the pixel, system colours come from the palette.
class PainterFrameSurface : public FrameSurface {
  public:
    PainterFrameSurface(QPainter& painter, const QPalette& palette,
                        std::int32_t scaleMode = kScaleTwips);
    void Line(double x1, double y1, double x2, double y2, std::int32_t colour) override;
    std::int32_t ScaleMode() const override { return scaleMode_; }
    void SetScaleMode(std::int32_t mode) override { scaleMode_ = mode; }
    double TextWidth(const std::string& text) override;
    double TextHeight(const std::string& text) override;
    void PrintOpaque(double x, double y, const std::string& text) override;

  private:
    double Unit() const { return scaleMode_ == kScaleTwips ? 15.0 : 1.0; }
    QPainter& painter_;
    const QPalette& palette_;
    std::int32_t scaleMode_;
};

// A raised border inside the drawing area (scale left, top, width, height).
void DrawFormBorder3D(FrameSurface& form, double left, double top, double width, double height);
// A sunken frame around a control at left, top of width x height.
void DrawControlFrame(FrameSurface& form, std::int32_t left, std::int32_t top, std::int32_t width,
                      std::int32_t height);
// Lines every 20 units outside the rectangle, as many as the thicknesses
// hold (at least one each); thicknesses below 20 are raised to 20 in r.
void DrawSunkenFrame(FrameSurface& form, FrameRect& r);
void DrawSunkenFrameOnObject(FrameSurface& surface, FrameRect& r);
// A sunken frame around the first four fields of r; a pixel surface is drawn
// in twips and left in pixels, r as it was.
void DrawRectFrame(FrameSurface& surface, FrameRect& r);
// The eight lines of a grooved group frame (a side thickness below 15 is
// raised to 15 in r; the thicknesses are not drawn).
void DrawGroovedFrame(FrameSurface& form, FrameRect& r);
// A grooved frame in the rectangle with the caption set into its top line:
// alignment 0 left, 1 right, 2 centred.
void DrawCaptionedFrame(FrameSurface& form, const FrameRect& rectangle, const std::string& caption,
                        int alignment);

} // namespace zn
