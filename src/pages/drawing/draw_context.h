// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "pages/drawing/device_traits.h"
#include "pages/drawing/draw_colour.h"
#include "pages/drawing/font_request.h"

namespace zn {

QColor QColorOf(DrawColour colour);
// The colour's own red, green and blue bytes, a system colour unresolved.
QColor QColorOfRgb(DrawColour colour);
DrawColour DrawColourOf(const QColor& colour);

// Pen styles as the designs store them.
enum PenStyle : std::int16_t {
    psSolid = 0,
    psDash = 1,
    psDot = 2,
    psDashDot = 3,
    psDashDotDot = 4,
    psNull = 5,
};

// A pen: style, width in device units (0 and 1 are one pixel wide) and
// colour. Flat ends stop a line exactly at its end points; the default round
// ends reach half the width beyond them.
struct PenSpec {
    std::int16_t Style = psSolid;
    std::int32_t Width = 1;
    DrawColour Colour = kBlack;
    bool FlatEnds = false;
    bool operator==(const PenSpec&) const = default;
};

enum BrushStyle : std::int16_t { bsSolid = 0, bsHollow = 1 };

// A brush: solid of a colour, or hollow (nothing filled).
struct BrushSpec {
    std::int16_t Style = bsSolid;
    DrawColour Colour = kWhite;
    bool operator==(const BrushSpec&) const = default;
};

inline PenSpec NullPen()
{
    return {psNull, 1, kWhite, false};
}
inline PenSpec SolidPen(DrawColour colour, std::int32_t width = 1)
{
    return {psSolid, width, colour, false};
}
inline BrushSpec HollowBrush()
{
    return {bsHollow, kBlack};
}
inline BrushSpec SolidBrush(DrawColour colour)
{
    return {bsSolid, colour};
}
// The font a device starts with (an empty request).
inline FontRequest DeviceDefaultFont()
{
    return {};
}

// Text alignment flags: one horizontal, one vertical, and taUpdateCP to
// write at (and move) the current position instead of the given point.
enum TextAlignFlag : std::uint32_t {
    taLeft = 0,
    taUpdateCP = 1,
    taRight = 2,
    taCenter = 6,
    taTop = 0,
    taBottom = 8,
    taBaseline = 24,
};
inline constexpr std::uint32_t kTaHorizontalMask = 6;
inline constexpr std::uint32_t kTaVerticalMask = 24;

enum BackgroundMode : std::int16_t { bkTransparent = 1, bkOpaque = 2 };

// What a device tells about itself: pixels per inch, the drawable size in
// pixels and millimetres, and the bits per pixel of its colours.
struct DeviceCaps {
    int PixelsPerInchX = 96;
    int PixelsPerInchY = 96;
    int HorzRes = 0; // pixels
    int VertRes = 0;
    int HorzSizeMm = 0;
    int VertSizeMm = 0;
    int BitsPerPixel = 24;
    bool operator==(const DeviceCaps&) const = default;
};
// The number of colours of a device, 2^bits (0 for no bits).
std::int64_t DeviceColourCount(const DeviceCaps& caps);
// Caps of a device of a size at a resolution (millimetres from the two).
DeviceCaps CapsForSize(int width, int height, int dpiX, int dpiY, int bitsPerPixel = 24);

// A box of device units: right and bottom are one past the last unit drawn,
// as the shapes below take them.
struct DeviceBox {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    bool operator==(const DeviceBox&) const = default;
};

// Logical units to device pixels: a window of `Window` logical units shows
// on `Viewport` pixels at `ViewportOrigin`. Empty extents: one unit per pixel.
struct DeviceMapping {
    QSize Window;
    QSize Viewport;
    QPoint ViewportOrigin;
    bool operator==(const DeviceMapping&) const = default;
    bool IsIdentity() const { return Window.isEmpty() || Viewport.isEmpty(); }
};

// Everything a painter can change on a context; Save pushes it and Restore
// brings it back.
struct DrawState {
    PenSpec Pen;
    BrushSpec Brush;
    FontRequest Font;
    std::uint32_t TextAlign = taLeft | taTop;
    DrawColour TextColour = kBlack;
    DrawColour BackColour = kWhite;
    std::int16_t BackMode = bkOpaque;
    QPoint Position;
    std::optional<DeviceBox> Clip;
    DeviceMapping Mapping;
    bool operator==(const DrawState&) const = default;
};

class DrawContext;

// Told when a context goes away.
using ContextClosedHook = std::function<void(const DrawContext*)>;

// The surface every painter draws on: a screen buffer, an image, a printed
// or PDF page, an SVG or metafile, a recorder in tests. Its calls follow the
// device-context model the painters are written in: select a pen, brush or
// font and get the previous one back to select again when done; shapes are
// outlined with the pen and filled with the brush; texts are written with
// the current font, text colour and alignment. Coordinates are logical
// units (device pixels unless a mapping is set), 32-bit.
class DrawContext {
  public:
    DrawContext() = default;
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;
    // Calls the closed hook: whoever still holds the context lets go.
    virtual ~DrawContext();

    // Selections return what was selected before.
    PenSpec SelectPen(const PenSpec& pen);
    BrushSpec SelectBrush(const BrushSpec& brush);
    FontRequest SelectFont(const FontRequest& font);
    std::uint32_t SetTextAlign(std::uint32_t align);
    DrawColour SetTextColour(DrawColour colour);
    DrawColour SetBackColour(DrawColour colour);
    std::int16_t SetBackMode(std::int16_t mode);
    // Sets the current position and returns the one before.
    QPoint MoveTo(QPoint to);

    const DrawState& State() const { return state_; }
    const PenSpec& Pen() const { return state_.Pen; }
    const BrushSpec& Brush() const { return state_.Brush; }
    const FontRequest& Font() const { return state_.Font; }
    std::uint32_t TextAlign() const { return state_.TextAlign; }
    QPoint CurrentPosition() const { return state_.Position; }

    // Pushes the whole state; returns the depth after the push (1 for the
    // first). Restore pops one level; Restore of an empty stack does nothing.
    int Save();
    void Restore();
    int SaveDepth() const { return static_cast<int>(saved_.size()); }
    // Pops levels until `depth` remain (the state saved at that depth).
    void RestoreTo(int depth);

    // Clipping to a box (intersected with the current clip); the clip goes
    // with Restore or ResetClip.
    void IntersectClip(const DeviceBox& box);
    void ResetClip();
    void SetMapping(const DeviceMapping& mapping);

    // A line from the current position to `to`, which becomes current.
    void LineTo(QPoint to);
    // A line between two points; `to` becomes current.
    void Line(QPoint from, QPoint to);
    void Polyline(const QPolygon& points);
    void Polygon(const QPolygon& points);
    void Rectangle(const DeviceBox& box);
    // A rectangle whose corners are quarters of an ellipse of the given
    // width and height.
    void RoundRectangle(const DeviceBox& box, std::int32_t ellipseWidth,
                        std::int32_t ellipseHeight);
    // The ellipse inside the box.
    void Ellipse(const DeviceBox& box);
    // An ellipse whose part within the ellipse of `covered` (a box inside
    // this one's) the caller paints over later with an opaque fill: a
    // context may leave that part unfilled (a wheel's filled circles as
    // rings above the filled circle inside them).
    void Ellipse(const DeviceBox& box, const DeviceBox& covered);
    // The part of the box's ellipse from the ray through `start` to the ray
    // through `end`, counter-clockwise on the screen: Arc draws the curve
    // with the pen, Pie the closed wedge with the pen and brush.
    void Arc(const DeviceBox& box, QPoint start, QPoint end);
    void Pie(const DeviceBox& box, QPoint start, QPoint end);
    // A pie whose part within the ellipse of `covered` (a box inside the
    // pie's) the caller paints over later with an opaque fill: a context may
    // leave that part unfilled (a wheel's sign sectors as ring pieces).
    void Pie(const DeviceBox& box, QPoint start, QPoint end, const DeviceBox& covered);
    // Fills the box with a colour, no outline, leaving pen and brush alone.
    void FillRectangle(const DeviceBox& box, DrawColour colour);
    // Fills with the brush the area around `seed` bounded by `border`; false
    // where the device cannot read back its pixels.
    bool FloodFill(QPoint seed, DrawColour border);
    // Writes text at `at` (or at the current position with taUpdateCP) in the
    // current font, text colour and alignment. With taUpdateCP the position
    // moves past the text for left alignment, back over it for right.
    void TextOut(QPoint at, const QString& text);
    // Writes text into the box, broken into lines at blanks (a word wider
    // than the box is broken where it no longer fits), lines from the top
    // with the horizontal part of `align`; the last line that fits ends in
    // "..." when text is left over. Nothing is written outside the box.
    // Returns the number of lines written.
    int DrawWrappedText(const DeviceBox& box, const QString& text, std::uint32_t align);
    // The picture scaled into the box.
    void DrawImage(const DeviceBox& box, const QImage& image);

    // The size of a text in the current font, device units: advance width
    // and line height (ascent + descent).
    QSize TextExtent(const QString& text) const;
    // The ascent of the current font, device units.
    int FontAscent() const;

    virtual DeviceCaps Caps() const = 0;
    // What the device does differently with a page; set once by whoever
    // makes the context (or opens a page on a context handed in).
    const DeviceTraits& Traits() const { return traits_; }
    void SetTraits(const DeviceTraits& traits) { traits_ = traits; }

    // Who must let go of the context when it goes away: the font manager
    // hands this in when it starts selecting on the context, which it may
    // still hold as the one it last selected on. One at a time.
    void SetClosedHook(ContextClosedHook hook) { closedHook_ = std::move(hook); }

  protected:
    // The back ends' drawing. State (pen, brush, font, alignment, colours,
    // clip, mapping) is in State() when a hook runs.
    virtual void DoLine(QPoint from, QPoint to) = 0;
    virtual void DoPolyline(const QPolygon& points) = 0;
    virtual void DoPolygon(const QPolygon& points) = 0;
    virtual void DoRectangle(const DeviceBox& box) = 0;
    virtual void DoRoundRectangle(const DeviceBox& box, std::int32_t ellipseWidth,
                                  std::int32_t ellipseHeight) = 0;
    virtual void DoEllipse(const DeviceBox& box) = 0;
    // The whole ellipse unless a context overrides it.
    virtual void DoCoveredEllipse(const DeviceBox& box, const DeviceBox& covered);
    // The whole pie unless a context overrides it.
    virtual void DoCoveredPie(const DeviceBox& box, QPoint start, QPoint end,
                              const DeviceBox& covered);
    virtual void DoArc(const DeviceBox& box, QPoint start, QPoint end, bool pie) = 0;
    virtual void DoFillRectangle(const DeviceBox& box, DrawColour colour) = 0;
    virtual bool DoFloodFill(QPoint seed, DrawColour border);
    // `at` is the reference point the alignment refers to.
    virtual void DoText(QPoint at, const QString& text) = 0;
    virtual void DoImage(const DeviceBox& box, const QImage& image) = 0;
    // Told after every change of the state (selections, save and restore,
    // clip, mapping, position) with the name of the call; the recorder lists
    // them, the others ignore them or pick the state up.
    virtual void StateChanged(const char* call);

  private:
    DrawState state_;
    std::vector<DrawState> saved_;
    DeviceTraits traits_;
    ContextClosedHook closedHook_;
};

// Saves the context's state and restores it when the scope ends, also when
// drawing throws or a painter inside left saved levels behind.
class DrawStateGuard {
  public:
    explicit DrawStateGuard(DrawContext& dc) : dc_(dc), depth_(dc.Save()) {}
    ~DrawStateGuard() { dc_.RestoreTo(depth_ - 1); }
    DrawStateGuard(const DrawStateGuard&) = delete;
    DrawStateGuard& operator=(const DrawStateGuard&) = delete;

  private:
    DrawContext& dc_;
    int depth_;
};

// A pen, brush or font selected for a scope: the previous one is selected
// back when the scope ends, so nothing a painter made stays selected.
class SelectedPen {
  public:
    SelectedPen(DrawContext& dc, const PenSpec& pen) : dc_(dc), previous_(dc.SelectPen(pen)) {}
    ~SelectedPen() { dc_.SelectPen(previous_); }
    SelectedPen(const SelectedPen&) = delete;
    SelectedPen& operator=(const SelectedPen&) = delete;

  private:
    DrawContext& dc_;
    PenSpec previous_;
};

class SelectedBrush {
  public:
    SelectedBrush(DrawContext& dc, const BrushSpec& brush)
        : dc_(dc), previous_(dc.SelectBrush(brush))
    {
    }
    ~SelectedBrush() { dc_.SelectBrush(previous_); }
    SelectedBrush(const SelectedBrush&) = delete;
    SelectedBrush& operator=(const SelectedBrush&) = delete;

  private:
    DrawContext& dc_;
    BrushSpec previous_;
};

class SelectedFont {
  public:
    SelectedFont(DrawContext& dc, const FontRequest& font) : dc_(dc), previous_(dc.SelectFont(font))
    {
    }
    ~SelectedFont() { dc_.SelectFont(previous_); }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

  private:
    DrawContext& dc_;
    FontRequest previous_;
};

// The box of a circle: centre -/+ radius.
DeviceBox CircleBox(QPoint centre, std::int32_t radius);

// The QFont a context draws a font request with; the device's default font
// (an empty request) is the text family at 16 pixels.
QFont ContextFont(const FontRequest& request);

// The ray angle of a point seen from the centre of a box, in Qt's degrees
// (counter-clockwise from 3 o'clock on the screen), and the counter-clockwise
// span from the start ray to the end ray (a full turn when they coincide).
double RayAngle(const DeviceBox& box, QPoint p);
double CounterClockwiseSpan(double startDeg, double endDeg);

} // namespace zn
