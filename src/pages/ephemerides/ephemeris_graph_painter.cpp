// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/ephemerides/ephemeris_graph_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/ephemerides/ephemeris_run.h"
#include "core/basic/numeric.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "core/values/value_text_settings.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/qt_text.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"

namespace zn {

namespace {

// Paints an ephemeris graph, with dates running across and positions running up, through a
// QPainter. GraphOptionsOf and GraphLooksOf first gather the switches, labels and radix values,
// and GraphLayout turns Julian days and values into points inside the plot. PaintGraph then works
// from back to front: the frame, one segment per track and step, and the closing marks if the
// graph is finished. Track values lie in one flat array, step after step, with one value per
// plotted point. Labels depend on the global font manager and glyph set, and fall back to
// abbreviations when there is no glyph set.
constexpr double kLeftMargin = 64;
constexpr double kRightMargin = 64;
constexpr double kTopMargin = 70;
constexpr double kBottomMargin = 40;

QColor ColourOf(std::int32_t bgr)
{
    // Red sits in the lowest byte, so 0x0000FF is pure red and 0xFF0000 pure blue.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// A point's glyph and colour; its abbreviation without a glyph set.
GraphLabel ChartPointLabel(int point)
{
    GraphLabel label;
    if (TheFontManager) {
        std::int32_t colour = 0;
        std::string text, font;
        TheFontManager->GetPointInfo(static_cast<std::int16_t>(point), TheGlyphSet != nullptr,
                                     colour, text, font);
        label.colour = ColourOf(colour);
        // The text returned depends on whether a glyph set was asked for, so the same test decides
        // how it is turned into drawable text.
        label.text = TheGlyphSet ? TheGlyphMap().ToDrawable(text) : Q(TrimBlanks(text));
    } else if (TheGlyphSet) {
        label.text = TheGlyphMap().ToDrawable(TheGlyphSet->Point(static_cast<std::int16_t>(point)));
    } else {
        // The index is not checked here; DynamicPointLabel lets only 1 to kMaxPoints through.
        label.text = Q(TrimBlanks(PointAbbreviations[static_cast<size_t>(point)]));
    }
    // Colours too pale to read on white are darkened.
    if (label.colour.lightness() > 200)
        label.colour = label.colour.darker(160);
    return label;
}

GraphLabel DynamicPointLabel(const DynamicPoint& point)
{
    if (point.PType() == dpkChartPoint && point.P1() >= 1 && point.P1() <= kMaxPoints)
        return ChartPointLabel(point.P1());
    GraphLabel label;
    // Points other than chart points keep the default label colour. Blank symbol characters fall
    // back to the abbreviation, so the label does not turn out empty for want of a symbol.
    label.text = TheGlyphSet && !TrimBlanks(point.SymChars()).empty()
                     ? TheGlyphMap().ToDrawable(point.SymChars())
                     : Q(TrimBlanks(point.Abbr()));
    return label;
}

// The point is used as an array index without a check, so callers must test its range. Kinds not
// listed are read as longitude.
double SlotValue(const CalcChartSlot& slot, int point, int kind)
{
    const auto p = static_cast<size_t>(point);
    switch (kind) {
    case gvkRightAscension:
        return slot.RightAscension[p];
    case gvkDeclination:
        return slot.Declination[p];
    case gvkLatitude:
        return slot.Latitude[p];
    default:
        return slot.Longitude[p];
    }
}

double PointValue(const DynamicPoint& point, int kind)
{
    switch (kind) {
    case gvkRightAscension:
        return point.RA();
    case gvkDeclination:
        return point.Decl();
    case gvkLatitude:
        return point.Latitude();
    default:
        // Longitude is used without its sign, so -123.5 is plotted at 123.5. The other kinds keep
        // theirs, since a negative declination or latitude is a position of its own.
        return std::fabs(point.Longitude());
    }
}

QFont TextFont(double points, bool bold = false)
{
    QFont font = FontForLogicalName("Default");
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont GlyphFont(double points)
{
    QFont font = FontForLogicalName("VU Vozade 3");
    font.setPointSizeF(points);
    return font;
}

void DrawLabel(QPainter& painter, QPointF centre, const GraphLabel& label, double points)
{
    // A symbol the glyph map draws in a typeface of its own (the second
    // Capricorn) is drawn and measured in that typeface.
    painter.setFont(FontForText(GlyphFont(points), label.text));
    painter.setPen(label.colour);
    // The metrics are taken after the font is set, so they belong to the typeface really used.
    // Half the width and half the ascent centre the text: with an ascent of 12 the baseline lies 5
    // below the centre.
    const QFontMetricsF metrics(painter.font());
    const double w = metrics.horizontalAdvance(label.text);
    painter.drawText(QPointF(centre.x() - w / 2, centre.y() + metrics.ascent() / 2 - 1),
                     label.text);
}

const GraphLabel& LookOf(const GraphLooks& looks, int point)
{
    // The fallback is static so that a reference to it can be returned. A reference to a found
    // label is good only as long as the looks it came from.
    static const GraphLabel kPlain;
    const auto found = looks.tracks.find(point);
    return found == looks.tracks.end() ? kPlain : found->second;
}

// The first of each month (spans above 100 days, labelled every month or
// every third), else the days at a step of 1, 7 or 14 days.
struct DateTick {
    double jd;
    QString text;
};
std::vector<DateTick> DateTicks(double jdStart, double jdEnd)
{
    std::vector<DateTick> ticks;
    float day = 0;
    int month = 0, year = 0;
    DateOfJulianDay(jdStart, day, month, year);
    const double span = jdEnd - jdStart;
    if (span > 100) {
        // Above 800 days only January, April, July and October are labelled.
        const int every = span > 800 ? 3 : 1;
        // The bound of 600 months ends the loop even for an extremely long span.
        for (int i = 0; i < 600; ++i) {
            const double jd = JulianDayOfDate(1, month, year);
            if (jd > jdEnd)
                break;
            // The walk begins at the first of the starting month, which may lie before the graph
            // and is then skipped. The year is added in January and on the first tick, so a graph
            // that begins in May still shows it.
            if (jd >= jdStart && (month - 1) % every == 0)
                ticks.push_back(
                    {jd, Q(MonthAbbreviationText(month)) +
                             (month == 1 || ticks.empty() ? " " + QString::number(year) : "")});
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
        return ticks;
    }
    // A span of 90 days is marked every 14 days, one of 30 days every 7, and one of 10 days daily.
    const double step = span > 60 ? 14 : (span > 20 ? 7 : 1);
    // Julian days change at noon, so midnight falls on .5. This finds the first midnight not
    // before the start: 2460000.2 gives 2460000.5, and a start at exactly .5 is kept.
    for (double jd = std::ceil(jdStart - 0.5) + 0.5; jd <= jdEnd && ticks.size() < 400;
         jd += step) {
        DateOfJulianDay(jd, day, month, year);
        ticks.push_back(
            {jd, QString::number(static_cast<int>(day)) + " " + Q(MonthAbbreviationText(month))});
    }
    return ticks;
}

} // namespace

GraphOptions GraphOptionsOf(const DynamicSettings& dynamic)
{
    const auto on = [&dynamic](int index) {
        return dynamic.EphemerisSwitches[static_cast<size_t>(index)] != 0;
    };
    GraphOptions o;
    o.radixLines = on(esRadixPositions);
    o.degreeGrid = on(esDegreeGridLines);
    o.shading = on(esBackShading);
    o.dateGrid = on(esDateGridLines);
    // This switch also governs the ingress dots in PaintFinishedMarks, not just the sign glyphs
    // beside the frame.
    o.signLabels = on(esSignLabels);
    o.lunations = on(esLunations);
    return o;
}

GraphLooks GraphLooksOf(const GraphState& graph, DynamicReportClass& report,
                        const DynamicSettings& dynamic)
{
    GraphLooks looks;
    const DynamicPointSet& set = report.PointSet();
    for (const std::int16_t k : graph.GraphPlottedPoints)
        if (const DynamicPoint* point = set.DynP(k))
            looks.tracks[k] = DynamicPointLabel(*point);
    // Thirteen entries let the sign numbers 1 to 12 serve as indexes, with entry 0 left empty.
    // PaintGraphFrame draws sign labels only when it finds exactly this size.
    looks.signs.assign(13, QString());
    for (int s = 1; s <= 12; ++s)
        looks.signs[static_cast<size_t>(s)] =
            TheGlyphSet ? TheGlyphMap().ToDrawable(TheGlyphSet->Sign(static_cast<std::int16_t>(s)))
                        : Q(SignAbbreviationText(s));
    // The radix points come from the second request entry; without one the looks are returned with
    // no radix lines.
    if (dynamic.RequestList.size() < 2)
        return looks;
    const DynamicRequestListEntry& entry = dynamic.RequestList[1];
    const int slot = graph.GraphPositionChart;
    // The range is half open: a first point of 5 and a count of 3 cover 5, 6 and 7.
    for (int k = entry.FirstRadixPoint; k < entry.FirstRadixPoint + entry.RadixPointCount; ++k) {
        const DynamicPoint* point = set.DynP(k);
        if (!point)
            continue;
        // The point's own value is the starting choice. It is replaced by the one from the
        // position chart when that slot and the chart point are both in range.
        double value = PointValue(*point, graph.GraphValueKind);
        if (point->PType() == dpkChartPoint && slot >= 1 && slot <= kChartSlots &&
            point->P1() >= 1 && point->P1() <= kMaxPoints)
            value = SlotValue(ChartSlot(slot), point->P1(), graph.GraphValueKind);
        // The value is stored unfolded; PaintGraphFrame folds it through the layout when it draws
        // the line.
        looks.radix.emplace_back(value, DynamicPointLabel(*point));
    }
    return looks;
}

// An end that is not after the start is replaced by the start plus one day, so X never divides by
// zero.
GraphLayout::GraphLayout(const GraphState& graph, double jdStart, double jdEnd, QSizeF size)
    : size_(size), jdStart_(jdStart), jdEnd_(jdEnd > jdStart ? jdEnd : jdStart + 1)
{
    // A size of 800 x 600 gives a plot of 672 x 490 at (64, 70). The minimum of 10 keeps the plot
    // from vanishing or turning inside out on a small surface.
    plot_ =
        QRectF(kLeftMargin, kTopMargin, std::max(10.0, size.width() - kLeftMargin - kRightMargin),
               std::max(10.0, size.height() - kTopMargin - kBottomMargin));
    switch (graph.GraphValueKind) {
    case gvkDeclination:
        folds_ = false;
        low_ = -30;
        high_ = 30;
        break;
    case gvkLatitude:
        folds_ = false;
        low_ = -20;
        high_ = 20;
        break;
    default:
        low_ = 0;
        // A modulus of 0 or less means the full circle.
        high_ = graph.GraphModulus > 0 ? graph.GraphModulus : 360;
        break;
    }
}

// Dates outside the range are not held back and land outside the plot. With the plot starting at
// 64 and 672 wide, day 25 of 100 falls at 232.
double GraphLayout::X(double jd) const
{
    return plot_.left() + (jd - jdStart_) / (jdEnd_ - jdStart_) * plot_.width();
}

double GraphLayout::Y(double value) const
{
    // Values beyond the range stick to the edge, so a declination of 35 is drawn at 30. The
    // subtraction below is needed because painter coordinates grow downwards.
    const double v = std::clamp(value, low_, high_);
    return plot_.bottom() - (v - low_) / (high_ - low_) * plot_.height();
}

// Folding has to come before Y, which clamps: an unfolded 400 on a 360-degree scale would stick to
// the top edge. Kinds that do not fold pass through unchanged.
double GraphLayout::Scaled(double value) const
{
    return folds_ ? ModReal(value, high_) : value;
}

double GraphDegreeStep(double span)
{
    // Takes the smallest step that gives at most 24 divisions: a span of 360 gets 15, 90 gets 5
    // and 40 gets 2.
    for (const double step : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0})
        if (span / step <= 24)
            return step;
    return 30;
}

void PaintGraphFrame(QPainter& painter, const GraphLayout& layout, const GraphState& graph,
                     const GraphOptions& options, const GraphLooks& looks, const QString& caption)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(QRectF(QPointF(0, 0), layout.Size()), Qt::white);
    const QRectF plot = layout.Plot();
    const double step = GraphDegreeStep(layout.High() - layout.Low());
    // Bands and sign glyphs make sense only for longitude on the full circle. On a smaller modulus
    // several signs share one height, so the bands then follow the degree step.
    const bool signBands =
        layout.Folds() && graph.GraphValueKind == gvkLongitude && layout.High() == 360;
    const double band = signBands ? 30 : step;

    if (options.shading) {
        int n = 0;
        // The small tolerance keeps rounding in the repeated addition from producing an extra band
        // at the top. Shading starts with the second band, so on the full circle 30 to 60 is
        // tinted and 0 to 30 is not.
        for (double v = layout.Low(); v < layout.High() - 1e-9; v += band, ++n)
            if (n % 2 == 1)
                painter.fillRect(QRectF(QPointF(plot.left(), layout.Y(v + band)),
                                        QPointF(plot.right(), layout.Y(v))),
                                 QColor(238, 242, 250));
    }

    // Degree lines and their labels at the left.
    painter.setFont(TextFont(7.5));
    // These metrics are used again for the date labels below, which therefore have to keep the
    // same 7.5 point font.
    const QFontMetricsF text(painter.font());
    for (double v = layout.Low(); v <= layout.High() + 1e-9; v += step) {
        const double y = layout.Y(v);
        // The lowest and highest values get a label but no grid line, because the frame is drawn
        // there.
        if (options.degreeGrid && v > layout.Low() && v < layout.High()) {
            painter.setPen(QPen(QColor(200, 200, 200), 0.6));
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        painter.setPen(Qt::black);
        const QString label = QString::number(v, 'f', 0) + QChar(0xB0);
        painter.drawText(
            QPointF(plot.left() - 6 - text.horizontalAdvance(label), y + text.ascent() / 2 - 1),
            label);
    }
    // Sign glyphs in the middle of each sign, at the right.
    if (signBands && options.signLabels && looks.signs.size() == 13)
        for (int s = 1; s <= 12; ++s)
            DrawLabel(painter, QPointF(plot.right() + 44, layout.Y((s - 0.5) * 30)),
                      {looks.signs[static_cast<size_t>(s)], QColor(60, 60, 60)}, 11);

    // Date lines and their labels below.
    for (const DateTick& tick : DateTicks(layout.JdStart(), layout.JdEnd())) {
        const double x = layout.X(tick.jd);
        if (options.dateGrid) {
            painter.setPen(QPen(QColor(200, 200, 200), 0.6));
            painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        painter.setPen(Qt::black);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
        // The font is set again because drawing the sign glyphs leaves a glyph font on the
        // painter.
        painter.setFont(TextFont(7.5));
        painter.drawText(QPointF(x + 2, plot.bottom() + 4 + text.ascent()), tick.text);
    }

    // Radix lines, their glyphs at the right edge of the plot.
    if (options.radixLines)
        for (const auto& [value, label] : looks.radix) {
            const double y = layout.Y(layout.Scaled(value));
            QColor colour = label.colour;
            // Only the line is made translucent; the label drawn below keeps the full colour.
            colour.setAlpha(150);
            painter.setPen(QPen(colour, 0.8, Qt::DashLine));
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            DrawLabel(painter, QPointF(plot.right() - 10, y - 7), label, 9);
        }

    painter.setPen(QPen(Qt::black, 1));
    // Without this, a brush left on the painter would fill the frame and cover everything drawn so
    // far.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    // Header: the chart lines at the left, the caption at the right.
    painter.setFont(TextFont(9, true));
    painter.drawText(QPointF(plot.left(), 20), Q(graph.GraphChartLine1));
    painter.setFont(TextFont(8));
    painter.drawText(QPointF(plot.left(), 36), Q(graph.GraphChartLine2));
    // The caption is copied because replace changes the string in place. Both line-ending styles
    // end up as single breaks.
    const QStringList lines = QString(caption).replace("\r\n", "\n").split('\n');
    painter.setFont(TextFont(9, true));
    for (int i = 0; i < lines.size(); ++i) {
        // The metrics are taken anew for each line, since the first is bold and the following ones
        // are smaller and plain. Right alignment needs the width in the font actually used.
        const QFontMetricsF m(painter.font());
        painter.drawText(QPointF(plot.right() - m.horizontalAdvance(lines[i]), 20 + 16 * i),
                         lines[i]);
        painter.setFont(TextFont(8));
    }
    painter.restore();
}

void PaintTrackSegment(QPainter& painter, const GraphLayout& layout, const GraphState& graph,
                       const GraphLabel& look, double jd, double step, double previous,
                       double current)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Clipping keeps the pen's width and round caps from spilling over the edge of the plot.
    painter.setClipRect(layout.Plot());
    painter.setPen(QPen(look.colour, 1.4, Qt::SolidLine, Qt::RoundCap));
    const double x0 = layout.X(jd - step);
    const double x1 = layout.X(jd);
    const double modulus = layout.High();
    // A negative result means the track stays within the scale during this step. Otherwise it is
    // the fraction of the step at which the edge is crossed. Kinds that do not fold never wrap.
    const double wrap =
        layout.Folds() ? GraphTrackWrap(previous, current, modulus, graph.GraphValueKind) : -1;
    const double a = layout.Scaled(previous);
    if (wrap < 0) {
        // Adding the shortest difference to the folded start keeps the line on the same side of
        // the scale, where folding the end separately could send it across the whole plot.
        const double b = layout.Folds() ? a + Norm180(current - previous) : current;
        painter.drawLine(QPointF(x0, layout.Y(a)),
                         QPointF(x1, layout.Y(std::clamp(b, layout.Low(), layout.High()))));
    } else {
        // Out at one edge, in at the other.
        const bool up = Norm180(current - previous) > 0;
        // With x0 at 100, x1 at 108 and a fraction of 0.25, the track meets the edge at 102.
        const double xw = x0 + wrap * (x1 - x0);
        // Going from 359 to 1 on a 360-degree scale counts as rising by 2: the line leaves at the
        // top, comes in at 0 and ends at 1.
        const double edgeOut = up ? modulus : 0;
        const double edgeIn = up ? 0 : modulus;
        painter.drawLine(QPointF(x0, layout.Y(a)), QPointF(xw, layout.Y(edgeOut)));
        painter.drawLine(QPointF(xw, layout.Y(edgeIn)),
                         QPointF(x1, layout.Y(layout.Scaled(current))));
    }
    painter.restore();
}

void PaintFinishedMarks(QPainter& painter, const GraphLayout& layout, const GraphState& graph,
                        const GraphOptions& options, const GraphLooks& looks)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int n = graph.GraphPlottedCount();
    // The division counts whole steps only. With no plotted points it is skipped, and the steps of
    // 0 also switch off both label loops.
    const size_t steps = n > 0 ? graph.TrackValues.size() / static_cast<size_t>(n) : 0;
    const QRectF plot = layout.Plot();

    // Start labels: each track's glyph over its start.
    for (int i = 0; i < n && steps > 0; ++i) {
        const int point = graph.GraphPlottedPoints[static_cast<size_t>(i)];
        // The first values in the array, one per plotted point, are those of the first step, so
        // the point's position in the list is also the index.
        const double y = layout.Y(layout.Scaled(graph.TrackValues[static_cast<size_t>(i)]));
        DrawLabel(painter, QPointF(plot.left() + 10, y - 10), LookOf(looks, point), 10);
    }
    // Ingress dots.
    if (options.signLabels)
        for (const GraphIngressDot& dot : graph.IngressDots) {
            const QPointF at(layout.X(dot.time), layout.Y(layout.Scaled(dot.boundary)));
            painter.setPen(Qt::NoPen);
            // A dot takes the colour of its track, or the default label's colour if the point has
            // no look of its own.
            painter.setBrush(LookOf(looks, dot.point).colour);
            painter.drawEllipse(at, 2.6, 2.6);
        }
    // Lunations: a filled disc for the New Moon, a ring for the Full Moon,
    // an eclipse with a second ring.
    if (options.lunations)
        for (const GraphLunationMark& mark : graph.LunationMarks) {
            const QPointF at(layout.X(mark.time), layout.Y(layout.Scaled(mark.position)));
            const bool full = mark.kind == glkFullMoon || mark.kind == glkFullMoonEclipse;
            const bool eclipse = mark.kind == glkNewMoonEclipse || mark.kind == glkFullMoonEclipse;
            painter.setPen(QPen(Qt::black, 1));
            // The Full Moon ring is filled with white so that the tracks beneath do not show
            // through it.
            painter.setBrush(full ? QBrush(Qt::white) : QBrush(Qt::black));
            painter.drawEllipse(at, 4, 4);
            if (eclipse) {
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(Qt::red, 1.2));
                painter.drawEllipse(at, 7, 7);
            }
        }
    // Wrap labels: the track's glyph where it comes back in.
    for (const GraphWrapMark& wrap : graph.WrapMarks) {
        const double x = layout.X(wrap.time);
        const double y =
            layout.Scaled(wrap.value) < layout.High() / 2 ? plot.top() + 9 : plot.bottom() - 9;
        DrawLabel(painter, QPointF(x, y), LookOf(looks, wrap.point), 8);
    }
    // Track glyphs at the right end of each track.
    for (int i = 0; i < n && steps > 0; ++i) {
        const int point = graph.GraphPlottedPoints[static_cast<size_t>(i)];
        // The last step begins at (steps - 1) * n: with 3 points and 10 steps, the second point's
        // last value is number 28 of the indexes 0 to 29.
        const double last =
            graph.TrackValues[(steps - 1) * static_cast<size_t>(n) + static_cast<size_t>(i)];
        DrawLabel(painter, QPointF(plot.right() + 14, layout.Y(layout.Scaled(last))),
                  LookOf(looks, point), 10);
    }
    painter.restore();
}

void PaintGraph(QPainter& painter, const GraphLayout& layout, const GraphState& graph,
                const GraphOptions& options, const GraphLooks& looks, const QString& caption,
                bool finished)
{
    // The frame has to come first because it fills the whole surface with white.
    PaintGraphFrame(painter, layout, graph, options, looks, caption);
    const int n = graph.GraphPlottedCount();
    if (n > 0) {
        const size_t steps = graph.TrackValues.size() / static_cast<size_t>(n);
        // The loop starts at 1 since each segment joins a step to the one before it; a single step
        // draws no line.
        for (size_t s = 1; s < steps; ++s) {
            const double jd = layout.JdStart() + static_cast<double>(s) * graph.GraphStepDays;
            for (int i = 0; i < n; ++i) {
                // With 3 points, step 2 of the second point is at index 7 and its previous value
                // at index 4, one row of n values earlier.
                const size_t at = s * static_cast<size_t>(n) + static_cast<size_t>(i);
                PaintTrackSegment(painter, layout, graph,
                                  LookOf(looks, graph.GraphPlottedPoints[static_cast<size_t>(i)]),
                                  jd, graph.GraphStepDays,
                                  graph.TrackValues[at - static_cast<size_t>(n)],
                                  graph.TrackValues[at]);
            }
        }
    }
    if (finished)
        PaintFinishedMarks(painter, layout, graph, options, looks);
}

} // namespace zn
