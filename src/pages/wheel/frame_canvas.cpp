/*
 * Turns the wheel frame's lines, texts and filled sectors into QPainter calls, converting packed
 * colours on the way. Line and Text leave their pen set on the painter, while FillSector restores
 * the painter's state after filling the path from AnnularSectorPath.
 */
#include "pages/wheel/frame_canvas.h"

#include <QPainterPath>

#include <algorithm>

namespace zn {

QColor ColourOf(std::int32_t bgr)
{
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void PainterFrameCanvas::Line(QPoint from, QPoint to, std::int32_t colour, int width)
{
    QPen pen(ColourOf(colour));
    pen.setWidth(width);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    painter_.drawLine(from, to);
}

void PainterFrameCanvas::Text(QPoint at, const FontRequest& font, const QString& text,
                              std::int32_t colour)
{
    painter_.setPen(ColourOf(colour));
    DrawFontText(painter_, font, at.x(), at.y(), text);
}

void PainterFrameCanvas::FillSector(QPointF centre, double r1, double r2, double fromDeg,
                                    double spanDeg, std::int32_t colour)
{
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ColourOf(colour));
    painter_.drawPath(AnnularSectorPath(centre, r1, r2, fromDeg, spanDeg));
    painter_.restore();
}

QPainterPath AnnularSectorPath(QPointF centre, double r1, double r2, double fromDeg, double spanDeg)
{
    // A longitude d from 9 o'clock lies at Qt's arc angle 180 + d (Qt's arcs
    // run counter-clockwise from 3 o'clock).
    const double inner = std::min(r1, r2);
    // Sorting the radii lets callers pass them in either order.
    const double outer = std::max(r1, r2);
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    QPainterPath path;
    path.arcMoveTo(outerBox, 180 + fromDeg);
    path.arcTo(outerBox, 180 + fromDeg, spanDeg);
    // The inner arc runs backwards from where the outer one ended, so the outline does not cross
    // itself; with no inner radius the sector narrows to the centre.
    if (inner > 0)
        path.arcTo(innerBox, 180 + fromDeg + spanDeg, -spanDeg);
    else
        path.lineTo(centre);
    path.closeSubpath();
    return path;
}

} // namespace zn
