// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/aspect_lines.h"

#include <QFontMetricsF>
#include <QRectF>

#include <cmath>
#include <vector>

#include "calc/aspects/aspect_finding.h"
#include "calc/chart/angles.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/radix_chart.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/settings/page_settings.h"
#include "core/tables/colour_files.h"
#include "data/chartfiles/chart_comparisons.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/wheel/wheel_geometry.h"

namespace zn {

// Draws the aspect area of a wheel: marks at the points of both sides and lines between those in
// aspect. DrawWheelAspectLinesOfCharts builds one entry list per side, chart points first and the
// slot's extra ring points after them. It hands both lists to DrawWheelAspectLines, which marks
// the points, tests the pairs, filters the results and draws what is left. The shared arrays are
// input to this, so AspectChartPoints, AspectChartSlots and SlotExtraPoints have to be filled
// before the draw.
std::array<std::array<bool, 3>, 101> AspectChartPoints{};
std::array<int, 3> AspectChartPointCounts{};
std::array<int, 3> AspectChartSlots{};
std::array<std::vector<AspectLineEntry>, kChartSlots + 1> SlotExtraPoints;

namespace {

constexpr float kAspectGlyphSize = 8.25f;
// The glyph font that is always drawn in outline form.
constexpr int kOutlineGlyphFont = 4;

// Positions stay fractional until the moment of drawing, so that the midpoint and the glyph gap of
// a line are worked out from unrounded ends.
struct RealPoint {
    double x = 0, y = 0;
};

RealPoint PointAt(const WheelCanvas& w, double angle, double r)
{
    const WheelOffset o = WheelXY(angle, w.rotation, r);
    return {w.centreX + o.x, w.centreY + o.y};
}

QPoint Rounded(RealPoint p)
{
    return {RoundEven(p.x), RoundEven(p.y)};
}

bool IsEventChartSlot(const CalcChartSlot& chart)
{
    const ChartRecord& r = chart.Chart;
    return IsEventChart(r, IsRadixChartKind(r.ChartClass, r.ChartType));
}

// An aspect glyph's ink measured in a font: its tight box about the start
// of its baseline, its advance and the font's ascent.
struct GlyphInk {
    QString font; // the key of the font the glyph is drawn in
    QString glyph;
    QRectF tight;
    double advance = 0, ascent = 0;
};

// Measured once per font and glyph: a wheel asks for the same few glyphs in
// one font at every draw, and each measure would look the font's engine up
// and lay the glyph out again.
const GlyphInk& InkOf(const FontRequest& request, const QString& glyph)
{
    // The reference returned points into this list, and a later call may clear or reallocate it,
    // so a caller has to finish with one result before asking for the next.
    static std::vector<GlyphInk> kept;
    const QFont font = FontForText(ContextFont(request), glyph);
    const QString key = font.key();
    for (const GlyphInk& k : kept)
        if (k.glyph == glyph && k.font == key)
            return k;
    if (kept.size() >= 64)
        kept.clear();
    const QFontMetricsF metrics(font);
    kept.push_back({key, glyph, metrics.tightBoundingRect(glyph), metrics.horizontalAdvance(glyph),
                    metrics.ascent()});
    return kept.back();
}

// The point id in the aspect search: the point number of a chart point,
// minus the entry index (1-based) of any other.
int IdOf(const AspectLineEntry& e, int index)
{
    // Entry 12 of a list, if it is an extra ring point, becomes -12; counting from 1 keeps such
    // ids below zero and apart from the positive point numbers.
    return e.kind == 0 ? e.number : -index;
}

} // namespace

AspectLineOptions AspectLineOptionsOf(const PageSettings& s)
{
    // The switches aspectLines, aspectGlyphs and equalHouses are not filled from the settings
    // here: they keep their defaults until the caller sets them.
    AspectLineOptions o;
    o.useTranOrbsForTranCharts = s.UseTranOrbsForTranCharts;
    o.filter = AspectFilterOf(s);
    o.highlight.Algorithm = s.HighlightAlgorithm;
    o.highlight.Multiplier = s.HighlightMultiplier;
    o.highlight.MaxOrb = s.HighlightMaxOrb;
    o.highlight.Multipliers = s.HighlightMultipliers;
    o.highlight.DrawConjunction = s.HighlightDrawConjunction;
    o.highlight.UseAppSepLineStyle = s.HighlightUseAppSepLineStyle;
    return o;
}

std::vector<AspectLineEntry> ChartAspectEntries(const CalcChartSlot& chart, int side)
{
    std::vector<AspectLineEntry> entries;
    // DisplayedPoints is read from element 1, and the clamp keeps a count outside 0 to kMaxPoints
    // from running the loop past the points allowed.
    const int count = std::clamp<int>(chart.DisplayedPointCount, 0, kMaxPoints);
    for (int l = 1; l <= count; ++l) {
        const int p = chart.DisplayedPoints[static_cast<size_t>(l)];
        if (p < 1 || p > kMaxPoints ||
            !AspectChartPoints[static_cast<size_t>(p)][static_cast<size_t>(side)])
            continue;
        AspectLineEntry e;
        e.number = static_cast<std::int16_t>(p);
        e.colour = PointColours[static_cast<size_t>(p)];
        e.position = GetPointRecord(chart, p);
        entries.push_back(e);
    }
    return entries;
}

void DrawWheelAspectLines(const WheelCanvas& w, const WheelDesignRecord& d,
                          const AspectLineCharts& charts,
                          const std::vector<AspectLineEntry>& entries1,
                          const std::vector<AspectLineEntry>& entries2,
                          const AspectLineOptions& options)
{
    const WheelAspectDesign& area = d.AspectLines;
    if (area.InnerCircle == 0 || area.OuterCircle == 0)
        return;
    DrawContext& dc = w.dc;
    const double r1 = w.CircleRadius(d, area.InnerCircle);
    const double r2 = w.CircleRadius(d, area.OuterCircle);
    const double m1 = w.radius * static_cast<double>(area.MarkLength1);
    const double m2 = w.radius * static_cast<double>(area.MarkLength2);

    const CalcChartSlot& chart1 = charts.chart1;
    const CalcChartSlot& chart2 = charts.chart2;
    auto displayAngle = [&](const AspectLineEntry& e) {
        const double lambda = e.position.longitude;
        if (!options.equalHouses)
            return lambda;
        return ExpandedHouseAngle(HouseOfLongitude(lambda, chart1.Cusps), lambda, chart1.Cusps);
    };

    // Position marks of both sides.
    const std::vector<AspectLineEntry>* sides[] = {&entries1, &entries2};
    const double radii[] = {r1, r2};
    const double marks[] = {m1, m2};
    const float markValues[] = {area.MarkLength1, area.MarkLength2};
    const std::int16_t markWidths[] = {area.MarkWidth1, area.MarkWidth2};
    for (int k = 0; k < 2; ++k) {
        if (markValues[k] <= 0)
            continue;
        for (const AspectLineEntry& e : *sides[k]) {
            const SelectedPen pen(
                dc, SolidPen(AdjustDrawColour(e.colour), ScaledPenWidth(markWidths[k])));
            const double a = displayAngle(e);
            dc.Line(Rounded(PointAt(w, a, radii[k])), Rounded(PointAt(w, a, radii[k] - marks[k])));
        }
    }
    if (!options.aspectLines)
        return;

    // Stays 0 without glyphs. Otherwise the font is selected once before the pair loop, because
    // InkOf measures the context's current font, and half its height lifts each glyph so that it
    // is centred on its line.
    int halfHeight = 0;
    if (options.aspectGlyphs && TheFontManager) {
        TheFontManager->SetFont(&dc, kOutlineGlyphFont, kAspectGlyphSize, false, false, 0, 1.0f,
                                "");
        halfHeight = RoundEven(TheFontManager->LastFontHeight() / 2.0);
    }

    std::vector<QRectF> glyphInks;
    const bool same = charts.same;
    const AspectFilterPrep prep = PrepareAspectFilter(options.filter, charts.slot1, charts.slot2);
    const int column1 = SelectionColumnOf(chart1);
    const int column2 = SelectionColumnOf(chart2);
    const int side2 = same ? 1 : 2;
    const int algorithm = options.filter.Algorithm;
    const bool anyAspected = algorithm == afPattern || algorithm == afChartPoint;
    auto takesPart = [&](const AspectLineEntry& e, int id, int side, int column) {
        // Extra ring points are let through before the lookup because their ids are negative: cast
        // to size_t, such an id would be far out of range and at() would throw.
        if (e.kind != 0)
            return true;
        return AspectChartPoints.at(static_cast<size_t>(id)).at(static_cast<size_t>(side)) &&
               (AspectedPoints.Selected(id, column) || anyAspected);
    };
    int orbColumn = OrbColumnByChartClass(chart2.Chart.ChartClass);
    if (!same && IsEventChartSlot(chart2) && options.useTranOrbsForTranCharts)
        orbColumn = ocTransit;
    const AspectSet& set = CurrentAspectSet;
    const bool plain = !dc.Traits().WidePenPatterns;
    // Aspect lines take their starting width from the pen of the inner circle. Rings count from 1
    // and the widths from 0, so ring 3 reads element 2; a number beyond the rings gives width 1.
    const std::int16_t baseWidth = area.InnerCircle >= 1 && area.InnerCircle <= kMaxRings
                                       ? d.CirclePenWidth[static_cast<size_t>(area.InnerCircle - 1)]
                                       : std::int16_t{1};

    const int n1 = static_cast<int>(entries1.size());
    const int n2 = static_cast<int>(entries2.size());
    for (int i = 1; i <= n1; ++i) {
        const AspectLineEntry& e1 = entries1[static_cast<size_t>(i - 1)];
        const int id1 = IdOf(e1, i);
        if (!takesPart(e1, id1, 1, column1))
            continue;
        // Within one chart the second index starts after the first, so with three points the pairs
        // are 1-2, 1-3 and 2-3 and no point meets itself. This needs both lists to be equal when
        // same is true.
        for (int j = same ? i + 1 : 1; j <= n2; ++j) {
            const AspectLineEntry& e2 = entries2[static_cast<size_t>(j - 1)];
            const int id2 = IdOf(e2, j);
            if (!takesPart(e2, id2, side2, column2))
                continue;
            AspectTest test;
            test.sameChart = same;
            test.point1 = id1;
            test.point2 = id2;
            test.column = orbColumn;
            test.firstFixed = !same;
            test.includeDisabled = prep.all;
            test.onlyAspect = prep.only;
            AspectFound found;
            GetAspectOfPoints(set, test, e1.position, e2.position, found);
            // A unidirectional set is searched again with ids and positions exchanged together, so
            // a pair can match in either order of its points. What follows then works with the
            // second result.
            if (found.aspect == 0 && set.Unidirectional) {
                std::swap(test.point1, test.point2);
                GetAspectOfPoints(set, test, e2.position, e1.position, found);
            }
            const int k = found.aspect;
            // A zero orb has to leave here, as the next step divides by it. The quotient is 0 for
            // an exact aspect and grows towards the edge of the orb: 2 degrees off with 8 allowed
            // gives 0.25.
            if (found.allowedOrb == 0 || k <= 0)
                continue;
            const float relative = std::fabs(found.signedOrb / found.allowedOrb);
            const AspectRecord& record = set.Record(k);
            if (!(record.Enabled || prep.all))
                continue;
            if (k == aspConjunction && !options.highlight.DrawConjunction)
                continue;
            if (AspectFilterExcludes(options.filter, set, k, found.signedOrb, relative,
                                     found.applying, prep, id1, id2))
                continue;

            const RealPoint p1 = PointAt(w, displayAngle(e1), r1 - m1);
            const RealPoint p2 = PointAt(w, displayAngle(e2), r2 - m2);
            const RealPoint q{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
            double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
            // Two points at one place give no length. A value above zero avoids the division by
            // zero below, and as both differences are 0 the ends coincide anyway.
            if (length == 0)
                length = 3;
            // g is half the glyph gap as a share of the line. With radius 400 and length 600 it is
            // 0.03, so the parts stop at 0.47 from either end and leave 36 units open, which is
            // 0.09 of the radius.
            const double g = w.radius * 0.06 / length * 0.75;
            const RealPoint g1{p1.x + (p2.x - p1.x) * (0.5 - g), p1.y + (p2.y - p1.y) * (0.5 - g)};
            const RealPoint g2{p2.x - (p2.x - p1.x) * (0.5 - g), p2.y - (p2.y - p1.y) * (0.5 - g)};

            std::int16_t style = psSolid;
            std::int16_t width = static_cast<std::int16_t>(baseWidth - 1);
            GetAspectLinePen(options.highlight, record, found.signedOrb, relative, found.exact,
                             found.applying, style, width, CurrentPageDevice.PenScale);
            const DrawColour colour = AdjustDrawColour(record.Colour);
            const SelectedPen pen(dc, CreateLinePen(style, width, colour, plain));
            // A width of zero or less means neither line nor glyph, and such a pair reserves no
            // glyph space either. With a base width of 1 the starting width is already 0 unless
            // GetAspectLinePen raises it.
            if (width <= 0)
                continue;
            const QPoint mid = Rounded(q);
            const QString glyph = DrawnGlyphs(AspectGlyphOf(record, k));
            const QPoint glyphAt(mid.x(), mid.y() - halfHeight);
            // A glyph whose ink would cover one already written (the
            // midpoints of oppositions all fall on the centre) is left out
            // and its line drawn whole.
            QRectF ink;
            bool free = options.aspectGlyphs && k != aspConjunction;
            if (free) {
                const GlyphInk& measured = InkOf(dc.Font(), glyph);
                // Moves the ink box to where the glyph will be: half the advance left of the
                // middle and one ascent down from the top, since the box was measured from the
                // start of the baseline.
                ink = measured.tight.translated(glyphAt.x() - measured.advance / 2,
                                                glyphAt.y() + measured.ascent);
                for (const QRectF& taken : glyphInks)
                    free = free && !taken.adjusted(-1, -1, 1, 1).intersects(ink);
            }
            if (free) {
                dc.Line(Rounded(p1), Rounded(g1));
                dc.Line(Rounded(g2), Rounded(p2));
                dc.SetTextColour(colour);
                dc.TextOut(glyphAt, glyph);
                glyphInks.push_back(ink);
            } else {
                dc.Line(Rounded(p1), Rounded(p2));
            }
        }
    }
    if (options.aspectGlyphs && TheFontManager)
        TheFontManager->ResetFont();
}

void DrawWheelAspectLinesOfCharts(const WheelCanvas& w, const WheelDesignRecord& design,
                                  const CalcChartSlot& chart1, const CalcChartSlot& chart2,
                                  const AspectLineOptions& options)
{
    const int slot1 = AspectChartSlots[1];
    const int slot2 = AspectChartSlots[2];
    // Slot 0 means unknown, so slots 0 and 0 do not make the charts one unless both references
    // name the same object, while slots 5 and 5 do.
    const bool same = &chart1 == &chart2 || (slot1 > 0 && slot1 == slot2);
    const AspectLineCharts charts{chart1, chart2, same, slot1, slot2};
    auto sideOf = [](const CalcChartSlot& chart, int side, int slot) {
        std::vector<AspectLineEntry> entries = ChartAspectEntries(chart, side);
        if (slot >= 1 && slot <= kChartSlots) {
            const std::vector<AspectLineEntry>& extra = SlotExtraPoints[static_cast<size_t>(slot)];
            entries.insert(entries.end(), extra.begin(), extra.end());
        }
        return entries;
    };
    const std::vector<AspectLineEntry> side1 = sideOf(chart1, 1, slot1);
    const std::vector<AspectLineEntry> side2 = same ? side1 : sideOf(chart2, 2, slot2);
    DrawWheelAspectLines(w, design, charts, side1, side2, options);
}

} // namespace zn
