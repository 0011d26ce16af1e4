// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/drawing/painter_draw_context.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "pages/drawing/disc_fill.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/qt_font.h"
#include "platform/program_state.h"

namespace zn {

// A text laid out in one font for one kind of device, kept for the next time
// it is drawn: a page drawn again (a redraw, every step of an animation)
// shows mostly the same texts, and shaping them is most of what drawing a
// text costs. The layout keeps its glyphs, so drawing it shapes nothing.
struct LaidOutText {
    LaidOutText(const QString& text, const std::optional<QFont>& ledFont, const QFont& font,
                const QPaintDevice* device)
        : led(ledFont), layout(text, led ? *led : font, device)
    {
    }
    std::optional<QFont> led; // the symbol's own typeface, if it has one
    QTextLayout layout;
    bool valid = false;
    double advance = 0, lineAscent = 0, ascent = 0, descent = 0;
};

namespace {

Qt::PenStyle QtPenStyle(std::int16_t style)
{
    switch (style) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psNull:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

QRect QtRect(const DeviceBox& box)
{
    return QRect(box.Left, box.Top, box.Width(), box.Height());
}

// The outline of a box-shaped figure: the pen runs on the edge pixels, so
// the last row and column lie one unit inside right and bottom.
QRectF OutlineRect(const DeviceBox& box)
{
    return QRectF(box.Left, box.Top, box.Width() - 1, box.Height() - 1);
}

// Past this many texts all are let go of and kept afresh.
constexpr qsizetype kKeptTexts = 4096;

using LaidOutTexts = QHash<QString, std::shared_ptr<const LaidOutText>>;

void LetGoOfLaidOutTexts();

LaidOutTexts& KeptTexts()
{
    // Never destroyed: the layouts hold font engines, which must go before
    // the application does; they are let go of when it ends.
    static LaidOutTexts* const kept = [] {
        qAddPostRoutine(LetGoOfLaidOutTexts);
        return new LaidOutTexts;
    }();
    return *kept;
}

void LetGoOfLaidOutTexts()
{
    KeptTexts().clear();
}

// What decides the layout of a text in a font on a device.
QString FontKey(const QFont& font)
{
    return font.toString() + QChar(0x1F) + font.families().join(QChar(0x1E));
}

QString DeviceKey(const QPaintDevice* device)
{
    if (!device)
        return QStringLiteral("-");
    return QString::number(device->devType()) + QChar(',') +
           QString::number(device->logicalDpiX()) + QChar(',') +
           QString::number(device->logicalDpiY());
}

} // namespace

void ForgetLaidOutTexts()
{
    LetGoOfLaidOutTexts();
}

DeviceCaps CapsOfPaintDevice(const QPaintDevice& device)
{
    DeviceCaps caps;
    caps.PixelsPerInchX = device.logicalDpiX();
    caps.PixelsPerInchY = device.logicalDpiY();
    caps.HorzRes = device.width();
    caps.VertRes = device.height();
    caps.HorzSizeMm = device.widthMM();
    caps.VertSizeMm = device.heightMM();
    caps.BitsPerPixel = device.depth();
    return caps;
}

PainterDrawContext::PainterDrawContext(QPainter& painter, const DeviceCaps& caps)
    : painter_(painter), caps_(caps)
{
}

void PainterDrawContext::PreparePainter()
{
    prepared_ = true;
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.translate(0.5, 0.5);
    mapping_.reset();
    clip_.reset();
    pen_.reset();
    brush_.reset();
    back_.reset();
}

bool PainterDrawContext::DrawsStraightOntoPixels() const
{
    const QPaintDevice* device = painter_.device();
    if (!device || device->devicePixelRatio() != 1.0 || State().Clip.has_value() ||
        !State().Mapping.IsIdentity())
        return false;
    if (device->devType() != QInternal::Image && device->devType() != QInternal::Pixmap)
        return false;
    const QTransform own = prepared_ ? QTransform::fromTranslate(0.5, 0.5) : QTransform();
    return painter_.worldTransform() == own && !painter_.viewTransformEnabled();
}

void PainterDrawContext::ApplyGeometry()
{
    if (!prepared_)
        PreparePainter();
    const DeviceMapping& m = State().Mapping;
    if (!mapping_ || !(*mapping_ == m)) {
        if (m.IsIdentity()) {
            painter_.setViewTransformEnabled(false);
        } else {
            painter_.setWindow(0, 0, m.Window.width(), m.Window.height());
            painter_.setViewport(m.ViewportOrigin.x(), m.ViewportOrigin.y(), m.Viewport.width(),
                                 m.Viewport.height());
            painter_.setViewTransformEnabled(true);
        }
        mapping_ = m;
        clip_.reset(); // the clip rectangle is kept in the coordinates it was set in
    }
    if (!clip_ || !(*clip_ == State().Clip)) {
        if (const std::optional<DeviceBox>& clip = State().Clip; clip.has_value())
            painter_.setClipRect(QRectF(QtRect(*clip)).translated(-0.5, -0.5));
        else
            painter_.setClipping(false);
        clip_ = State().Clip;
    }
}

void PainterDrawContext::ApplyPenAndBrush()
{
    const PenSpec& p = State().Pen;
    if (!pen_ || !(*pen_ == p)) {
        if (p.Style == psNull) {
            painter_.setPen(Qt::NoPen);
        } else {
            QPen pen(QColorOf(p.Colour));
            pen.setStyle(QtPenStyle(p.Style));
            pen.setWidth(p.Width <= 1 ? 0 : p.Width);
            pen.setCapStyle(p.FlatEnds ? Qt::FlatCap : Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter_.setPen(pen);
        }
        pen_ = p;
    }
    const BrushSpec& b = State().Brush;
    if (!brush_ || !(*brush_ == b)) {
        if (b.Style == bsHollow)
            painter_.setBrush(Qt::NoBrush);
        else
            painter_.setBrush(QColorOf(b.Colour));
        brush_ = b;
    }
    const std::pair<std::int16_t, DrawColour> back{State().BackMode, State().BackColour};
    if (!back_ || *back_ != back) {
        painter_.setBackgroundMode(back.first == bkOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
        painter_.setBackground(QColorOf(back.second));
        back_ = back;
    }
}

void PainterDrawContext::DoLine(QPoint from, QPoint to)
{
    ApplyGeometry();
    ApplyPenAndBrush();
    const PenSpec& p = State().Pen;
    if (p.Style == psSolid && p.Width > 1 && !p.FlatEnds && from != to) {
        // A wide solid line with round ends drawn with square ends: the
        // same length and width, only the corners of the ends filled (at
        // most (1 - pi/4) of a square unit each at width 2). The raster
        // engine draws square-ended lines without its general stroker, four
        // times as fast for the wheel's tick and cusp lines.
        QPen square = painter_.pen();
        square.setCapStyle(Qt::SquareCap);
        painter_.setPen(square);
        painter_.drawLine(from, to);
        pen_.reset();
        return;
    }
    painter_.drawLine(from, to);
}

void PainterDrawContext::DoPolyline(const QPolygon& points)
{
    ApplyGeometry();
    ApplyPenAndBrush();
    painter_.drawPolyline(points);
}

void PainterDrawContext::DoPolygon(const QPolygon& points)
{
    ApplyGeometry();
    ApplyPenAndBrush();
    painter_.drawPolygon(points, Qt::OddEvenFill);
}

void PainterDrawContext::DoRectangle(const DeviceBox& box)
{
    ApplyGeometry();
    ApplyPenAndBrush();
    painter_.drawRect(OutlineRect(box));
}

void PainterDrawContext::DoRoundRectangle(const DeviceBox& box, std::int32_t ellipseWidth,
                                          std::int32_t ellipseHeight)
{
    ApplyGeometry();
    ApplyPenAndBrush();
    painter_.drawRoundedRect(OutlineRect(box), ellipseWidth / 2.0, ellipseHeight / 2.0);
}

QImage* PainterDrawContext::StraightImage() const
{
    QPaintDevice* device = painter_.device();
    if (!device || device->devType() != QInternal::Image || painter_.hasClipping() ||
        painter_.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter_.opacity() != 1.0 || painter_.combinedTransform().type() > QTransform::TxTranslate)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    return image->devicePixelRatio() == 1.0 ? image : nullptr;
}

bool PainterDrawContext::FillCircles(const QRectF& outline, const std::vector<CircleFill>& fills)
{
    QImage* image = StraightImage();
    if (!image)
        return false;
    const QPointF centre = painter_.combinedTransform().map(outline.center());
    const double radius = outline.width() / 2;
    for (const CircleFill& f : fills)
        if (radius + f.grow < kMinDiscFillRadius || qAlpha(QColorOf(f.colour).rgba()) != 255)
            return false;
    for (const CircleFill& f : fills)
        FillDiscOnImage(*image, centre, radius + f.grow, QColorOf(f.colour).rgba(),
                        f.hole > 0 ? f.hole : 0);
    return true;
}

void PainterDrawContext::DoEllipse(const DeviceBox& box)
{
    DoCoveredEllipse(box, {});
}

void PainterDrawContext::DoCoveredEllipse(const DeviceBox& box, const DeviceBox& covered)
{
    ApplyGeometry();
    ApplyPenAndBrush();
    const PenSpec& p = State().Pen;
    const BrushSpec& b = State().Brush;
    const QRectF outline = OutlineRect(box);
    const double half = p.Width / 2.0;
    const bool round = outline.width() == outline.height();
    // The part of the disc the caller paints over next: as a radius about the
    // same centre, or none.
    const QRectF cover = OutlineRect(covered);
    const double hole =
        covered.Width() > 0 && cover.width() == cover.height() && cover.center() == outline.center()
            ? cover.width() / 2
            : 0.0;
    if (p.Style == psSolid && p.Width > 1 && b.Style == bsSolid && round &&
        outline.width() > 2 * half) {
        // A filled circle with a wide solid outline as two fills: the
        // outline's outer edge in the pen colour, then its inner edge in the
        // brush colour. The shapes are those of the stroke (the edges of a
        // circle's stroke are circles), without the general stroker that
        // takes two thirds of a wheel's drawing time. The pen's fill leaves
        // out what the brush's covers whole.
        const double inner = outline.width() / 2 - half;
        if (FillCircles(outline, {{half, p.Colour, inner}, {-half, b.Colour, hole}}))
            return;
        painter_.save();
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(QColorOf(p.Colour));
        painter_.drawEllipse(outline.adjusted(-half, -half, half, half));
        painter_.setBrush(QColorOf(b.Colour));
        painter_.drawEllipse(outline.adjusted(half, half, -half, -half));
        painter_.restore();
        return;
    }
    if (b.Style == bsSolid && round && (p.Style == psNull || p.Width <= 1) &&
        FillCircles(outline, {{0, b.Colour, hole}})) {
        // The painter fills, then strokes: the outline goes on top.
        if (p.Style != psNull) {
            painter_.setBrush(Qt::NoBrush);
            painter_.drawEllipse(outline);
            brush_.reset();
        }
        return;
    }
    painter_.drawEllipse(outline);
}

void PainterDrawContext::DoCoveredPie(const DeviceBox& box, QPoint start, QPoint end,
                                      const DeviceBox& covered)
{
    const QRectF outline = OutlineRect(box);
    // The hole reaches one pixel under the covering fill, so the pixels on
    // its antialiased edge still blend with this fill as before.
    const QRectF hole = OutlineRect(covered).adjusted(1, 1, -1, -1);
    if (State().Pen.Style != psNull || State().Brush.Style != bsSolid ||
        outline.width() != outline.height() || hole.width() != hole.height() || hole.width() <= 0 ||
        hole.center() != outline.center() || hole.width() >= outline.width()) {
        DoArc(box, start, end, true);
        return;
    }
    ApplyGeometry();
    ApplyPenAndBrush();
    // An antialiased fill costs in proportion to the rows it spans: a wedge
    // reaching the centre spans up to the whole radius, its outer ring piece
    // only a few rows, and the inside is painted over anyway.
    const double from = RayAngle(box, start);
    const double span = CounterClockwiseSpan(from, RayAngle(box, end));
    const double a = std::nearbyint(from * 16) / 16;
    const double s = std::nearbyint(span * 16) / 16;
    QPainterPath piece;
    piece.arcMoveTo(outline, a);
    piece.arcTo(outline, a, s);
    piece.arcTo(hole, a + s, -s);
    piece.closeSubpath();
    painter_.fillPath(piece, QColorOf(State().Brush.Colour));
}

void PainterDrawContext::DoArc(const DeviceBox& box, QPoint start, QPoint end, bool pie)
{
    ApplyGeometry();
    ApplyPenAndBrush();
    const double from = RayAngle(box, start);
    const double span = CounterClockwiseSpan(from, RayAngle(box, end));
    const int a = static_cast<int>(std::nearbyint(from * 16));
    const int s = static_cast<int>(std::nearbyint(span * 16));
    if (pie)
        painter_.drawPie(OutlineRect(box), a, s);
    else
        painter_.drawArc(OutlineRect(box), a, s);
}

void PainterDrawContext::DoFillRectangle(const DeviceBox& box, DrawColour colour)
{
    ApplyGeometry();
    painter_.fillRect(QRectF(QtRect(box)).translated(-0.5, -0.5), QColorOf(colour));
}

const LaidOutText& PainterDrawContext::LaidOut(const QString& text)
{
    const QPaintDevice* device = painter_.device();
    if (fontKey_.isEmpty() || device != keyDevice_) {
        fontKey_ = FontKey(font_) + QChar(0x1D) + DeviceKey(device);
        keyDevice_ = device;
    }
    const QString family = TheGlyphMap().FamilyFor(text);
    const QString key = fontKey_ + QChar(0x1D) + family + QChar(0x1D) + text;
    LaidOutTexts& kept = KeptTexts();
    if (const auto found = kept.constFind(key); found != kept.cend())
        return **found;
    // A symbol drawn in a typeface of its own: measured and drawn in it.
    std::optional<QFont> led;
    if (!family.isEmpty())
        led = FontForText(font_, text);
    auto made = std::make_shared<LaidOutText>(text, led, font_, device);
    const QFontMetricsF metrics = led ? QFontMetricsF(*led, painter_.device()) : metrics_;
    made->ascent = metrics.ascent();
    made->descent = metrics.descent();
    made->layout.setCacheEnabled(true);
    made->layout.beginLayout();
    const QTextLine line = made->layout.createLine();
    made->layout.endLayout();
    made->valid = line.isValid();
    if (made->valid) {
        made->advance = line.horizontalAdvance();
        made->lineAscent = line.ascent();
    }
    if (kept.size() >= kKeptTexts)
        kept.clear();
    return **kept.insert(key, std::move(made));
}

void PainterDrawContext::DoText(QPoint at, const QString& text)
{
    ApplyGeometry();
    const FontRequest& request = State().Font;
    if (!fontRequest_ || !(*fontRequest_ == request)) {
        font_ = ContextFont(request);
        painter_.setFont(font_);
        metrics_ = QFontMetricsF(font_, painter_.device());
        fontRequest_ = request;
        fontKey_.clear();
    }
    // Laid out once and kept, then measured and drawn from that layout: the
    // same glyphs at the same places as a measure followed by a drawText.
    const LaidOutText& laidOut = LaidOut(text);
    if (!laidOut.valid)
        return;
    const double advance = laidOut.advance;
    const std::uint32_t align = State().TextAlign;
    double dx = 0;
    switch (align & kTaHorizontalMask) {
    case taRight:
        dx = -advance;
        break;
    case taCenter:
        dx = -advance / 2.0;
        break;
    default:
        break;
    }
    double dy = 0;
    switch (align & kTaVerticalMask) {
    case taBottom:
        dy = -laidOut.descent;
        break;
    case taBaseline:
        break;
    default:
        dy = laidOut.ascent;
        break;
    }
    painter_.save();
    if (laidOut.led)
        painter_.setFont(*laidOut.led);
    painter_.translate(at.x(), at.y());
    if (request.Escapement != 0)
        painter_.rotate(-request.Escapement / 10.0);
    painter_.scale(FontWidthScale(request), 1.0);
    if (State().BackMode == bkOpaque)
        painter_.fillRect(
            QRectF(dx, dy - laidOut.ascent, advance, laidOut.ascent + laidOut.descent),
            QColorOf(State().BackColour));
    painter_.setPen(QColorOf(State().TextColour));
    laidOut.layout.draw(&painter_, QPointF(dx, dy - laidOut.lineAscent)); // the baseline at dy
    painter_.restore();
}

void PainterDrawContext::DoImage(const DeviceBox& box, const QImage& image)
{
    ApplyGeometry();
    painter_.drawImage(QRectF(QtRect(box)).translated(-0.5, -0.5), image);
}

ImageDrawContext::ImageDrawContext(int width, int height, int dpi, DrawColour fill)
    : PainterDrawContext(painter_, CapsForSize(width, height, dpi, dpi, 24)),
      image_(width, height, QImage::Format_RGB32)
{
    const int dotsPerMetre = static_cast<int>(std::nearbyint(dpi / 0.0254));
    image_.setDotsPerMeterX(dotsPerMetre);
    image_.setDotsPerMeterY(dotsPerMetre);
    image_.fill(QColorOf(fill));
    painter_.begin(&image_);
}

ImageDrawContext::~ImageDrawContext()
{
    if (painter_.isActive())
        painter_.end();
}

QImage ImageDrawContext::Finish()
{
    if (painter_.isActive())
        painter_.end();
    return image_;
}

bool ImageDrawContext::DoFloodFill(QPoint seed, DrawColour border)
{
    if (!painter_.isActive() || State().Brush.Style == bsHollow)
        return false;
    ApplyGeometry();
    // The seed in device pixels: the view transform without the half-pixel
    // offset of the strokes.
    const QPoint start = (QTransform::fromTranslate(-0.5, -0.5) * painter_.transform()).map(seed);
    if (!image_.rect().contains(start))
        return false;
    const QRgb stop = QColorOf(border).rgb() | 0xFF000000u;
    const QImage& image = image_;
    const QRgb inside = image.pixel(start.x(), start.y()) | 0xFF000000u;
    // Antialiased borders have edge pixels blended between the border and
    // what lies inside: a pixel nearer the border's colour than the seed's
    // belongs to the border, so the fill cannot leak through them.
    auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    };
    auto open = [&](int x, int y) {
        const QRgb c = image.pixel(x, y) | 0xFF000000u;
        return c != stop && distance(c, inside) <= distance(c, stop);
    };
    if (!open(start.x(), start.y()))
        return true;
    // Scanline fill: spans are collected first, then painted in one go so
    // that reading and painting do not mix.
    std::vector<char> seen(static_cast<size_t>(image.width()) * image.height(), 0);
    auto mark = [&](int x, int y) -> char& {
        return seen[static_cast<size_t>(y) * image.width() + x];
    };
    std::vector<QPoint> stack{start};
    std::vector<QLine> spans;
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        if (mark(p.x(), p.y()) || !open(p.x(), p.y()))
            continue;
        int left = p.x();
        while (left > 0 && open(left - 1, p.y()) && !mark(left - 1, p.y()))
            --left;
        int right = p.x();
        while (right + 1 < image.width() && open(right + 1, p.y()) && !mark(right + 1, p.y()))
            ++right;
        for (int x = left; x <= right; ++x) {
            mark(x, p.y()) = 1;
            for (int dy : {-1, 1}) {
                const int y = p.y() + dy;
                if (y >= 0 && y < image.height() && !mark(x, y) && open(x, y))
                    stack.emplace_back(x, y);
            }
        }
        spans.emplace_back(left, p.y(), right, p.y());
    }
    painter_.save();
    painter_.resetTransform();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setClipping(false);
    painter_.setPen(QPen(QColorOf(State().Brush.Colour), 0));
    painter_.drawLines(spans.data(), static_cast<int>(spans.size()));
    painter_.restore();
    return true;
}

ZN_PROGRAM_STATE_RESET(kResetPages + 12, LaidOutTexts, ForgetLaidOutTexts);

} // namespace zn
