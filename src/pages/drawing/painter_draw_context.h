// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <optional>
#include <utility>
#include <vector>

#include "pages/drawing/draw_context.h"

namespace zn {

struct LaidOutText;

// Draws on a QPainter: an image, a window buffer, a PDF, SVG or printed page,
// whatever device the painter paints. The painter's transform, pen, brush,
// font and clip follow the context's state; they are handed to the painter
// only when they changed since the last call, so nothing else may change them
// behind the context. Lines, circles and text are antialiased; shapes are
// drawn half a pixel in, so that a one-pixel line at whole device units
// covers one row of pixels and stays crisp.
class PainterDrawContext : public DrawContext {
  public:
    PainterDrawContext(QPainter& painter, const DeviceCaps& caps);
    // Sets the painter's render hints and the half-pixel offset; done before
    // the first drawing call.
    void PreparePainter();
    DeviceCaps Caps() const override { return caps_; }
    QPainter& Painter() { return painter_; }
    // True when every call lands straight on the pixels of an image or
    // pixmap: no transform of the caller's, no mapping, no clip, one device
    // pixel per unit. What is drawn here may then be drawn once into an
    // image and painted again from it.
    bool DrawsStraightOntoPixels() const;

  protected:
    void DoLine(QPoint from, QPoint to) override;
    void DoPolyline(const QPolygon& points) override;
    void DoPolygon(const QPolygon& points) override;
    void DoRectangle(const DeviceBox& box) override;
    void DoRoundRectangle(const DeviceBox& box, std::int32_t ellipseWidth,
                          std::int32_t ellipseHeight) override;
    void DoEllipse(const DeviceBox& box) override;
    void DoCoveredEllipse(const DeviceBox& box, const DeviceBox& covered) override;
    void DoCoveredPie(const DeviceBox& box, QPoint start, QPoint end,
                      const DeviceBox& covered) override;
    void DoArc(const DeviceBox& box, QPoint start, QPoint end, bool pie) override;
    void DoFillRectangle(const DeviceBox& box, DrawColour colour) override;
    void DoText(QPoint at, const QString& text) override;
    void DoImage(const DeviceBox& box, const QImage& image) override;

    // Sets the painter's transform and clip from the state.
    void ApplyGeometry();
    void ApplyPenAndBrush();

    // The image the painter paints on when its pixels may be written
    // straight: no clip, no transform but a shift, plain source-over
    // painting at one pixel per unit; null otherwise.
    QImage* StraightImage() const;
    // One disc about an outline's centre: its radius past the outline's,
    // its colour, and the radius inside which it is left unfilled (0: none).
    struct CircleFill {
        double grow;
        DrawColour colour;
        double hole;
    };
    // Fills the discs in turn straight into the image; false, with nothing
    // drawn, where that cannot be done.
    bool FillCircles(const QRectF& outline, const std::vector<CircleFill>& fills);

  private:
    const LaidOutText& LaidOut(const QString& text);

    QPainter& painter_;
    DeviceCaps caps_;
    bool prepared_ = false;
    // What the painter holds now; empty until first applied.
    std::optional<DeviceMapping> mapping_;
    std::optional<std::optional<DeviceBox>> clip_;
    std::optional<PenSpec> pen_;
    std::optional<BrushSpec> brush_;
    std::optional<std::pair<std::int16_t, DrawColour>> back_;
    // The QFont and metrics of the last font request.
    std::optional<FontRequest> fontRequest_;
    QFont font_;
    QFontMetricsF metrics_{QFont()}; // of font_, set with it
    // What the layouts of texts in font_ on the painter's device are kept
    // under; empty until a text is drawn in it.
    QString fontKey_;
    const QPaintDevice* keyDevice_ = nullptr;
};

// Lets go of the texts kept laid out for drawing again.
void ForgetLaidOutTexts();

// Caps of a Qt paint device: its size in pixels and millimetres, its
// resolution and colour depth.
DeviceCaps CapsOfPaintDevice(const QPaintDevice& device);

// A context with its own image: white, 24-bit, at a resolution (pixels per
// inch, both axes). Flood fill reads the image back.
class ImageDrawContext final : public PainterDrawContext {
  public:
    ImageDrawContext(int width, int height, int dpi = 96, DrawColour fill = kWhite);
    ~ImageDrawContext() override;
    // Ends painting and gives the image (the context cannot draw afterwards).
    QImage Finish();
    // The image as drawn so far.
    const QImage& Image() const { return image_; }

  protected:
    bool DoFloodFill(QPoint seed, DrawColour border) override;

  private:
    QImage image_;
    QPainter painter_;
};

} // namespace zn
