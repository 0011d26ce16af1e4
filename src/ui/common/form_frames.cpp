// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/form_frames.h"

#include <QPainter>
#include <QPalette>

#include <cmath>

#include "pages/drawing/draw_context.h"

namespace zn {

namespace {

// Draws frame lines and captions with a QPainter, converting by Unit(): positions are divided by
// it and measured text sizes multiplied by it, so callers stay in one unit throughout. The two
// system colours the frames use come from the palette and the others go through ResolveColour.
// Painter and palette are held by reference and must outlive the surface.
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
    // The floor picks the pixel and the 0.5 its centre: 40 twips are 2.67 pixels, so the line is
    // drawn at 2.5.
    painter_.drawLine(QPointF(std::floor(x1 / u) + 0.5, std::floor(y1 / u) + 0.5),
                      QPointF(std::floor(x2 / u) + 0.5, std::floor(y2 / u) + 0.5));
}

double PainterFrameSurface::TextWidth(const std::string& text)
{
    return painter_.fontMetrics().horizontalAdvance(QString::fromStdString(text)) * Unit();
}

double PainterFrameSurface::TextHeight(const std::string&)
{
    // The font's height counts whatever the text, so an empty one measures a full line too.
    return painter_.fontMetrics().height() * Unit();
}

void PainterFrameSurface::PrintOpaque(double x, double y, const std::string& text)
{
    const QString t = QString::fromStdString(text);
    const QFontMetrics m = painter_.fontMetrics();
    const QRectF box(x / Unit(), y / Unit(), m.horizontalAdvance(t), m.height());
    // The background is filled first, as it would cover the text otherwise.
    painter_.fillRect(box, palette_.color(QPalette::Window));
    painter_.setPen(palette_.color(QPalette::WindowText));
    painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop, t);
}

} // namespace zn
