// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/aspect_pattern_figure.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/glyph_set.h"
#include "pages/wheel/display_options.h"
#include "pages/wheel/wheel_frame.h"

namespace zn {

namespace {

// Lays out and paints an aspect pattern as a small circular figure. LayoutAspectPatternFigure
// walks the pattern's elements round the circle, placing each at the angle reached so far, and
// PatternAspectLine turns each aspect into a whole line and two parts with room for a glyph.
// PaintAspectPatternFigure draws from that layout and has to be given the same aspect set, as the
// lines carry aspect numbers. DrawAspectPatternFigure sets the page device's background and colour
// output, then runs both steps.
constexpr std::int32_t kLightGrey = 0xC0C0C0;
constexpr float kGlyphPointSize = 8.25f;

QColor ColourOf(std::int32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Checks the number against Count and the stored records, so a pattern naming an unknown aspect
// loses that line. The painting relies on this, as it asks for each line's record unchecked.
bool IsRecord(const AspectSet& set, int aspect)
{
    return aspect >= 1 && aspect <= set.Count && aspect < static_cast<int>(set.Aspects.size());
}

Qt::PenStyle PenStyleOf(int style)
{
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

QFont PatternGlyphFont()
{
    QFont font = FontForLogicalName("VU Vozade 3");
    font.setPointSizeF(kGlyphPointSize);
    return font;
}

} // namespace

PatternFigureLine PatternAspectLine(int aspect, double x1, double y1, double x2, double y2, int cx,
                                    int cy, int radius, int halfGlyphHeight, bool withGlyph)
{
    PatternFigureLine line;
    line.aspect = aspect;
    line.whole = {cx + x1, cy + y1, cx + x2, cy + y2};
    const double dx = x2 - x1, dy = y2 - y1;
    double length = std::hypot(dx, dy);
    if (length == 0)
        length = 3;
    // gap is half the opening as a share of the line. With radius 100 and length 150 it is 0.05,
    // so each part covers 0.45 of the line and 15 units stay open for the glyph.
    const double gap = radius * 0.1 / length * 0.75;
    const double share = 0.5 - gap;
    line.withGlyph = withGlyph && aspect != aspConjunction;
    line.first = {line.whole.x1, line.whole.y1, line.whole.x1 + dx * share,
                  line.whole.y1 + dy * share};
    line.second = {line.whole.x2 - dx * share, line.whole.y2 - dy * share, line.whole.x2,
                   line.whole.y2};
    line.glyphX = (line.whole.x1 + line.whole.x2) / 2;
    line.glyphY = (line.whole.y1 + line.whole.y2) / 2 - halfGlyphHeight;
    return line;
}

PatternFigureLayout LayoutAspectPatternFigure(const AspectPatternDef& def, const AspectSet& set,
                                              int left, int top, int width, int height,
                                              bool aspectGlyphs, int halfGlyphHeight)
{
    PatternFigureLayout f;
    f.cx = left + RoundEven(width) / 2;
    f.cy = top + RoundEven(height) / 2;
    // A square of 200 gives radii of 95, 85.5 and about 81.2, so the points lie just inside the
    // inner circle.
    f.outerRadius = 0.475 * std::min(width, height);
    f.innerRadius = f.outerRadius * 0.9;
    f.figureRadius = f.innerRadius * 0.95;
    const float r = static_cast<float>(f.figureRadius);
    const int radius = RoundEven(f.figureRadius);

    auto line = [&](int aspect, double from, double to) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        AngleToWheelXY(static_cast<float>(from), 0, r, x1, y1);
        AngleToWheelXY(static_cast<float>(to), 0, r, x2, y2);
        f.lines.push_back(PatternAspectLine(aspect, x1, y1, x2, y2, f.cx, f.cy, radius,
                                            halfGlyphHeight, aspectGlyphs));
    };

    f.positions.assign(static_cast<std::size_t>(std::max<int>(def.NumElements, 0)) + 1, 0);
    double a = 0;
    for (int i = 1; i <= def.NumElements; ++i) {
        f.positions[static_cast<std::size_t>(i)] = a;
        const AspectPatternElement& e = def.Elements.at(static_cast<std::size_t>(i - 1));
        // The position is stored before this check, so an element without a usable aspect still
        // has its place; the angle does not move on, and the next element lands on the same spot.
        if (e.AspectID <= 0 || !IsRecord(set, e.AspectID))
            continue;
        const double angle = set.Record(e.AspectID).Angle;
        double b = ModReal(e.P2Behind ? a - angle : a + angle, 360);
        // An aspect of 0 degrees would put both points on one spot, so the next one is set half a
        // degree on, for instance from 90 to 90.5.
        if (b == a)
            b = a + 0.5;
        line(e.AspectID, a, b);
        // The end of a line is the next element's place. Three elements of 120 degrees sit at 0,
        // 120 and 240, and the last line returns to 0 and closes the triangle.
        a = b;
    }
    for (const AspectPatternElement& x : def.ExtraElements) {
        // P1 and P2 count from 0, positions from 1. This loop has to follow the one above, which
        // fills the positions.
        const int p1 = x.P1 + 1, p2 = x.P2 + 1;
        if (!IsRecord(set, x.AspectID) || p1 < 1 || p2 < 1 || p1 > def.NumElements ||
            p2 > def.NumElements)
            continue;
        line(x.AspectID, f.positions[static_cast<std::size_t>(p1)],
             f.positions[static_cast<std::size_t>(p2)]);
    }
    return f;
}

void PaintAspectPatternFigure(QPainter& painter, const PatternFigureLayout& f, const AspectSet& set,
                              std::int32_t background)
{
    const QPointF centre(f.cx, f.cy);
    painter.setPen(QPen(ColourOf(kLightGrey), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, f.outerRadius, f.outerRadius);
    for (double spoke : f.spokeAngles) {
        const double d = spoke * Pi / 180;
        const QPointF offset(f.outerRadius * std::cos(d), f.outerRadius * std::sin(d));
        painter.drawLine(centre - offset, centre + offset);
    }
    // The filled inner disc covers the middle of the spokes, so they stay visible just in the ring
    // between the two circles. It has to come before the aspect lines, which it would hide.
    painter.setBrush(ColourOf(background));
    painter.drawEllipse(centre, f.innerRadius, f.innerRadius);
    painter.setBrush(Qt::NoBrush);

    painter.setFont(PatternGlyphFont());
    for (const PatternFigureLine& l : f.lines) {
        const AspectRecord& record = set.Record(l.aspect);
        const QColor colour = ColourOf(AdjustDrawColour(record.Colour, background));
        // Lines are drawn wide and styled on this system: width 2 (or the
        // width a negative style gives), scaled for the device.
        const std::int16_t width =
            ScaledPenWidth(static_cast<std::int16_t>(record.LineStyle < 0 ? -record.LineStyle : 2));
        // A negative style becomes 0 here and so draws solid: -3 means solid with width 3 before
        // scaling, while 2 means dotted with width 2.
        QPen pen(colour, width, PenStyleOf(std::max<int>(record.LineStyle, 0)));
        painter.setPen(pen);
        if (!l.withGlyph) {
            painter.drawLine(QPointF(l.whole.x1, l.whole.y1), QPointF(l.whole.x2, l.whole.y2));
            continue;
        }
        painter.drawLine(QPointF(l.first.x1, l.first.y1), QPointF(l.first.x2, l.first.y2));
        painter.drawLine(QPointF(l.second.x1, l.second.y1), QPointF(l.second.x2, l.second.y2));
        const QString glyph = TheGlyphMap().ToDrawable(AspectGlyphOf(record, l.aspect));
        const QFontMetricsF metrics(painter.font());
        const double w = metrics.horizontalAdvance(glyph);
        painter.drawText(QRectF(l.glyphX - w / 2 - 2, l.glyphY, w + 4, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, glyph);
    }
}

void DrawAspectPatternFigure(QPainter& painter, int left, int top, int width, int height,
                             const AspectPatternDef& def, std::int32_t background)
{
    CurrentPageDevice.BackgroundColour = background;
    CurrentPageDevice.DeviceColourOutput = true;
    painter.fillRect(QRect(left, top, width, height), ColourOf(background));
    // Measured in the font the painting uses, because the layout needs half the glyph height to
    // set a glyph's top above the middle of its line.
    const QFontMetricsF metrics(PatternGlyphFont());
    const int halfGlyphHeight = RoundEven(metrics.height() / 2);
    const PatternFigureLayout layout =
        LayoutAspectPatternFigure(def, CurrentAspectSet, left, top, width, height,
                                  TheDisplayOptions().AspectGlyphs(), halfGlyphHeight);
    painter.save();
    PaintAspectPatternFigure(painter, layout, CurrentAspectSet, background);
    painter.restore();
}

} // namespace zn
