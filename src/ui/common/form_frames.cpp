// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/form_frames.h"

#include <QPainter>
#include <QPalette>

#include <cmath>

#include "core/basic/vb.h"
#include "pages/drawing/draw_context.h"

namespace zn {

namespace {

QColor ColourOn(const QPalette& palette, std::int32_t colour)
{
    if (colour == kSysButtonShadow)
        return palette.color(QPalette::Dark);
    if (colour == kSys3DHighlight)
        return palette.color(QPalette::Light);
    return QColorOf(ResolveColour(colour));
}

} // namespace

PainterFrameSurface::PainterFrameSurface(QPainter& painter, const QPalette& palette,
                                         std::int32_t scaleMode)
    : painter_(painter), palette_(palette), scaleMode_(scaleMode)
{
}

void PainterFrameSurface::Line(double x1, double y1, double x2, double y2, std::int32_t colour)
{
    QPen pen(ColourOn(palette_, colour));
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    const double u = Unit();
    painter_.drawLine(QPointF(std::floor(x1 / u) + 0.5, std::floor(y1 / u) + 0.5),
                      QPointF(std::floor(x2 / u) + 0.5, std::floor(y2 / u) + 0.5));
}

double PainterFrameSurface::TextWidth(const std::string& text)
{
    return painter_.fontMetrics().horizontalAdvance(QString::fromStdString(text)) * Unit();
}

double PainterFrameSurface::TextHeight(const std::string&)
{
    return painter_.fontMetrics().height() * Unit();
}

void PainterFrameSurface::PrintOpaque(double x, double y, const std::string& text)
{
    const QString t = QString::fromStdString(text);
    const QFontMetrics m = painter_.fontMetrics();
    const QRectF box(x / Unit(), y / Unit(), m.horizontalAdvance(t), m.height());
    painter_.fillRect(box, palette_.color(QPalette::Window));
    painter_.setPen(palette_.color(QPalette::WindowText));
    painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop, t);
}

void DrawFormBorder3D(FrameSurface& form, double left, double top, double width, double height)
{
    form.Line(left, top, left + width, top, kWhite);
    form.Line(left, top, left, top + height, kWhite);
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
    for (std::int32_t d = 20; d <= r.sideThickness; d += 20) {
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
    if (pixels) {
        surface.SetScaleMode(kScaleTwips);
        f.left *= 15;
        f.top *= 15;
        f.right *= 15;
        f.bottom *= 15;
    }
    // The caller's record is never scaled, so it stays as it was.
    DrawSunkenFrameOnObject(surface, f);
    if (pixels)
        surface.SetScaleMode(kScalePixels);
}

void DrawGroovedFrame(FrameSurface& form, FrameRect& r)
{
    r.sideThickness = std::max(r.sideThickness, 15);
    const double l = r.left, t = r.top, rt = r.right, b = r.bottom;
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
    if (alignment == 0)
        x += form.TextWidth("  ");
    else if (alignment == 1)
        x += span - w - form.TextWidth("  ");
    else
        x += (span - w) / 2;
    form.PrintOpaque(x, rectangle.top + 15, text);
}

} // namespace zn
