// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/point_rings.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/wheel/wheel_geometry.h"

namespace zn {

namespace {

// Calls the given getter on the global glyph set, or returns the fallback text when no glyph set
// is loaded. Passing the getter as a member pointer keeps the null test in one place for degree,
// minute, retrograde and station signs alike.
std::string Glyph(std::string (GlyphSet::*which)() const, const char* fallback)
{
    return TheGlyphSet ? (TheGlyphSet.get()->*which)() : std::string(fallback);
}

// Fixed glyph fields are padded with blanks or NULs.
constexpr std::string_view kFieldPadding{" \0", 2};

// How a row's glyph picks its font.
enum class GlyphFont {
    Symbol,  // the symbol font at the row's size; reset after writing
    ByName,  // the row's font name at its size; the ring's font put back after
    Current, // no font of its own: the ring's font, or the last glyph font
};

// One drawn point of a ring, worked out by the ring painter that owns it.
struct RingRow {
    QString glyph;
    GlyphFont font = GlyphFont::Symbol;
    std::string fontName;
    float fontSize = 0;
    DrawColour colour = 0;
    // The point's own place on the wheel, where its connector lines start. The angle field below
    // is the spread position, where the glyph and all labels of the point are written.
    double trueAngle = 0;
    double angle = 0;
    // The sign indexes the colour and abbreviation tables directly, so it has to stay within 1 to
    // 12; the default of 1 keeps an unfilled row a valid index.
    int sign = 1, degree = 0, minute = 0;
    bool retrograde = false;
    // Empty when the point carries no mark, in which case nothing is written in the fifth label
    // row.
    QString mark;
    DrawColour markColour = 0;
};

// The cusps drawn across a point ring, jogging by their displacement.
void DrawRingCusps(const WheelCanvas& w, const WheelCuspLinesDesign& b,
                   const std::array<double, 13>& cusps, const std::array<float, 13>& displacement,
                   double ri, double ro, bool equalHouses)
{
    // House numbers run from 1 to 12 and index the arrays directly, so element 0 of the cusps and
    // of the displacements goes unread. Each cusp is drawn either as one straight radial line or,
    // when displaced, as three radial pieces joined by two arcs.
    DrawContext& dc = w.dc;
    const double width = ro - ri;
    for (int h = 1; h <= 12; ++h) {
        const bool angular = h == 1 || h == 4 || h == 7 || h == 10;
        const std::int32_t colour = angular ? b.Colour1 : b.Colour2;
        // White in the low 24 bits means that this kind of cusp line is not drawn at all, so
        // neither its radial pieces nor its arcs appear.
        if ((colour & 0xFFFFFF) == 0xFFFFFF)
            continue;
        const PenSpec pen = DesignPen(angular ? b.PenStyle1 : b.PenStyle2,
                                      angular ? b.PenWidth1 : b.PenWidth2, colour);
        SelectedPen selected(dc, pen);
        // The line ends are pulled in by half the pen width so that a thick pen does not run over
        // the ring's circles. The division is by integers: a pen 3 wide gives 1.
        const int hw = pen.Width / 2;
        const double a = equalHouses ? 30.0 * (h - 1) + cusps[1] : cusps[static_cast<size_t>(h)];
        const double d = displacement[static_cast<size_t>(h)];
        // The exact comparison with zero is meant: any displacement, however small, takes the
        // jogged path below.
        if (d == 0) {
            dc.Line(w.At(a, ri + hw), w.At(a, ro - hw));
            continue;
        }
        const double moved = ModReal(a + d, 360);
        // The jog takes 5 percent of the ring at either side. With circles at 100 and 200, e is 5:
        // stubs stand at the true cusp from 100 to 105 and from 195 to 200, and the piece between
        // 105 and 195 stands at the moved angle, each shortened by half the pen at both ends.
        const double e = 0.05 * width;
        dc.Line(w.At(a, ri + hw), w.At(a, ri + e - hw));
        dc.Line(w.At(moved, ri + e + hw), w.At(moved, ro - e - hw));
        dc.Line(w.At(a, ro - e + hw), w.At(a, ro - hw));
        // The arcs use a thin pen in the colour of the cusp, and it is selected only after the
        // three radial pieces are drawn. Being declared later, it is released before the cusp's
        // own pen.
        SelectedPen thin(dc, SolidPen(pen.Colour, ScaledPenWidth(1)));
        // DrawArc runs counter-clockwise from start to end, so the two ends trade places with the
        // sign of the displacement; otherwise a negative one would draw nearly the whole circle. A
        // cusp at 50 moved by -10 gives an arc from 40 to 50. The rotation is taken off here
        // because DrawArc expects wheel angles.
        const double from = ModReal((d > 0 ? a : moved) - w.rotation, 360);
        const double to = ModReal((d > 0 ? moved : a) - w.rotation, 360);
        DrawArc(dc, w.centreX, w.centreY, ri + e, from, to);
        DrawArc(dc, w.centreX, w.centreY, ro - e, from, to);
    }
}

// The ink boxes of a ring's label rows at their radii, in row order
// (glyph, degree, sign, minute, mark): each the largest of the texts the
// row can show, in its font; none (w 0) for a row the ring leaves out.
std::array<LabelInk, 5> RingRowInks(const WheelCanvas& w, const WheelPointRingDesign& ring,
                                    double ri, double width)
{
    // The guard puts the font manager back on return, so measuring leaves no font of its own
    // behind for the caller.
    FontManager& fonts = EnsureFontManager();
    FontResetGuard reset(fonts);
    std::array<LabelInk, 5> inks{};
    auto measure = [&](int row, float size, bool bold, const std::vector<QString>& samples) {
        const float position = ring.Position[static_cast<size_t>(row - 1)];
        LabelInk& ink = inks[static_cast<size_t>(row - 1)];
        // A position is a fraction of the ring's width counted from the inner circle: 0.25 in a
        // ring from 100 to 180 gives radius 120. A position of exactly 0 means the row is left
        // out; its width and height then stay 0, which is what callers test.
        ink.r = ri + width * static_cast<double>(position);
        if (position == 0)
            return;
        for (const QString& sample : samples) {
            if (sample.isEmpty())
                continue;
            const int half = SetSymbolFont(fonts, w, size, bold, false, sample.toStdString());
            const QSizeF box = CentredInkExtent(w.dc, half, sample);
            // Width and height are maximised separately, so the box may be larger than any single
            // sample. This one box then stands for every point in the ring, whatever text that
            // point really shows.
            ink.w = std::max(ink.w, box.width());
            ink.h = std::max(ink.h, box.height());
        }
    };
    std::vector<QString> glyphs, signs;
    // The planets' glyphs and the angles' letters ("AC", "MC").
    for (int p : {ptMoon, ptSun, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn, ptUranus,
                  ptNeptune, ptPluto, ptChiron, ptNorthNode, ptSouthNode, ptAscendant, ptMC})
        if (ring.AbbreviatePoints != 0)
            glyphs.push_back(DrawnText(PointAbbreviations[static_cast<size_t>(p)]));
        else if (TheGlyphSet)
            glyphs.push_back(DrawnGlyphs(TheGlyphSet->Point(static_cast<std::int16_t>(p))));
    if (ring.AbbreviateSigns != 0)
        for (int s = 1; s <= 12; ++s)
            signs.push_back(DrawnText(SignAbbreviations[static_cast<size_t>(s)]));
    else if (TheGlyphSet)
        for (int s = 1; s <= 12; ++s)
            signs.push_back(DrawnGlyphs(TheGlyphSet->Sign(static_cast<std::int16_t>(s))));
    const bool glyphBold = ring.GlyphBold != 0 && w.dc.Traits().BoldGlyphs;
    measure(1, ring.GlyphFontSize, glyphBold, glyphs);
    // One sample number stands for all degrees, and another for all minutes, so the measured
    // layout does not change from chart to chart as the positions change.
    measure(2, ring.DegreeFontSize, ring.DegreeBold != 0,
            {TwoDigitsWith(28, Glyph(&GlyphSet::Degree, "\xB0"))});
    measure(3, ring.SignFontSize, false, signs);
    measure(4, ring.MinuteFontSize, false, {TwoDigitsWith(58, Glyph(&GlyphSet::Minute, "'"))});
    measure(5, ring.MinuteFontSize, false,
            {DrawnGlyphs(Glyph(&GlyphSet::Retrograde, "R")),
             DrawnGlyphs(Glyph(&GlyphSet::Station, "S"))});
    return inks;
}

// The ring with its label fonts made smaller where its band is too thin
// for the rows of one point stacked along any ray: the sizes scaled by one
// factor (down to half) so that the stack fits between the ring's circles
// at every angle. Kept for rings drawn alike.
WheelPointRingDesign FittedRing(const WheelCanvas& w, const WheelPointRingDesign& ring, double ri,
                                double ro)
{
    // Gives the longest stretch the stacked rows cover along a ray, gaps included. Angles from 0
    // to 90 degrees in steps of 3 are enough, since a box centred on the ray is symmetric in the
    // other quadrants. With no row present, low and high stay infinite and the result remains 0.
    auto length = [&](const std::array<LabelInk, 5>& inks) {
        double most = 0;
        for (int step = 0; step <= 30; ++step) {
            const double d = step * 3.0;
            const double c = std::cos(d * Pi / 180), s = std::sin(d * Pi / 180);
            const std::vector<double> r = StackedRadii(inks, d, ri, ro, HUGE_VAL);
            double low = HUGE_VAL, high = -HUGE_VAL;
            for (size_t i = 0; i < inks.size(); ++i) {
                if (inks[i].w <= 0 || inks[i].h <= 0)
                    continue;
                // Half the length of the ray inside the box: the ray leaves through whichever side
                // it meets first. A box 20 wide and 10 high reaches 10 at 0 degrees, about 7.07 at
                // 45 and 5 at 90. The small thresholds avoid dividing by a vanishing sine or
                // cosine.
                const double reach = std::min(c > 1e-9 ? inks[i].w / 2 / c : HUGE_VAL,
                                              s > 1e-9 ? inks[i].h / 2 / s : HUGE_VAL);
                low = std::min(low, r[i] - reach);
                high = std::max(high, r[i] + reach);
            }
            most = std::max(most, high - low);
        }
        return most;
    };
    // Works from the original ring each time, so factors do not pile up from pass to pass. Only
    // the four font sizes change; the row positions and connectors stay as designed.
    auto scaled = [&](double f) {
        WheelPointRingDesign r = ring;
        for (float* size :
             {&r.GlyphFontSize, &r.DegreeFontSize, &r.MinuteFontSize, &r.SignFontSize})
            *size = static_cast<float>(*size * f);
        return r;
    };
    const std::array<LabelInk, 5> inks = RingRowInks(w, ring, ri, ro - ri);
    // The key holds both radii and the radius, width and height of all five rows, 17 numbers in
    // all. Since it is built from measured inks, a change of font, size or resolution that alters
    // the inks finds its own entry.
    std::vector<double> key = {ri, ro};
    for (const LabelInk& i : inks)
        key.insert(key.end(), {i.r, i.w, i.h});
    static std::map<std::vector<double>, double> known;
    if (const auto found = known.find(key); found != known.end())
        return scaled(found->second);
    double f = 1;
    // The inks alone are fitted, without the units kept between them, so
    // that a ring's fonts shrink by the same factor at any resolution.
    const double margins =
        2.0 * static_cast<double>(std::max<std::ptrdiff_t>(
                  0, std::count_if(inks.begin(), inks.end(), [](const LabelInk& i) {
                         return i.w > 0 && i.h > 0;
                     }) - 1));
    // One gap of 2 units is taken off between each pair of neighbouring rows: five rows give 8.
    // The lower bound of 0 in the count keeps a ring without rows from producing a negative
    // margin.
    double need = length(inks) - margins;
    // A stack that already fits skips the loop and keeps factor 1. Otherwise the fonts are
    // measured again at each new size, because text extents need not shrink in exact proportion to
    // it. The loop ends after eight passes or at factor 0.5, even if the stack is still too long.
    for (int pass = 0; pass < 8 && need > ro - ri && f > 0.5; ++pass) {
        // The first pass scales in plain proportion, later ones go one percent further so as not
        // to creep towards the limit. For a band of 80 and a need of 100 the factor becomes 0.8;
        // if 82 is then measured, it becomes 0.8 * 80 / 82 * 0.99, about 0.773.
        f = std::max(0.5, f * (ro - ri) / need * (pass == 0 ? 1.0 : 0.99));
        need = length(RingRowInks(w, scaled(f), ri, ro - ri)) - margins;
    }
    // The cache is emptied as a whole once it holds 64 entries, which bounds its size; a dropped
    // factor is simply worked out again.
    if (known.size() >= 64)
        known.clear();
    known[key] = f;
    return scaled(f);
}

// Glyphs and connectors row by row, then sign, degree and minute labels and
// the marks, each in its own font; the cusps are the caller's, last.
void DrawRows(const WheelCanvas& w, const WheelDesignRecord& d,
              const WheelPointRingDesign& designRing, const std::vector<RingRow>& rows)
{
    DrawContext& dc = w.dc;
    FontManager& fonts = EnsureFontManager();
    const double ri = w.CircleRadius(d, designRing.InnerCircle);
    const double ro = w.CircleRadius(d, designRing.OuterCircle);
    const WheelPointRingDesign ring = FittedRing(w, designRing, ri, ro);
    // The rows carry glyph sizes derived from the design's unfitted size, so they need the fitting
    // factor applied here. A design size of 12 fitted to 9 gives 0.75, and a glyph reduced to 8.4
    // is then drawn at 6.3.
    const float glyphScale =
        designRing.GlyphFontSize > 0 ? ring.GlyphFontSize / designRing.GlyphFontSize : 1.0f;
    const double width = ro - ri;
    // Each point's rows stacked on its ray, far enough apart for their inks
    // (right-half degrees and minutes trade places first).
    const bool swap = d.SwapRightHalfLabels != 0 && ring.Position[1] != 0 && ring.Position[3] != 0;
    const std::array<LabelInk, 5> inks = RingRowInks(w, ring, ri, width);
    std::vector<std::vector<double>> radii;
    radii.reserve(rows.size());
    for (const RingRow& row : rows) {
        // A copy for each point, because the swap below depends on the side of the wheel the point
        // lies on. Only the radii trade places: the boxes stay with their rows, so row 2 still
        // means degrees and row 4 minutes when the labels are written.
        std::array<LabelInk, 5> mine = inks;
        if (swap && IsInRightHalf(row.angle, w.rotation))
            std::swap(mine[1].r, mine[3].r);
        radii.push_back(StackedRadii(mine, row.angle - w.rotation, ri, ro, w.radius));
    }
    // Takes the row number from 1 to 5, in the same order as the ring's positions: glyph, degree,
    // sign, minute, mark.
    auto at = [&](size_t i, int k) { return radii[i][static_cast<size_t>(k - 1)]; };
    const bool glyphBold = ring.GlyphBold != 0 && w.dc.Traits().BoldGlyphs;
    const bool glyphItalic = ring.GlyphItalic != 0;
    int lastHalf = SetSymbolFont(fonts, w, ring.GlyphFontSize, glyphBold, glyphItalic);
    // The half height of the ring's font, kept for rows that bring no font of their own. Those
    // rows also rely on the ring's font being the one selected just above.
    const int ringHalf = lastHalf;

    for (size_t i = 0; i < rows.size(); ++i) {
        const RingRow& row = rows[i];
        if (ring.Position[0] != 0 && !row.glyph.isEmpty()) {
            int half = lastHalf;
            if (row.font == GlyphFont::Symbol) {
                half = lastHalf = SetSymbolFont(fonts, w, row.fontSize * glyphScale, glyphBold,
                                                glyphItalic, row.glyph.toStdString());
            } else if (row.font == GlyphFont::ByName) {
                // The ring's font is pushed before the named font is set and popped only after the
                // glyph is written, so the two calls must stay paired under the same condition.
                fonts.PushFont();
                fonts.SetFontByName(&dc, row.fontName, row.fontSize * glyphScale, glyphBold,
                                    glyphItalic, 0, 1.0f, row.glyph.toStdString());
                half = RoundEven(fonts.LastFontHeight() / 2.0);
            } else {
                half = ringHalf;
            }
            WriteCentred(dc, w.At(row.angle, at(i, 1)), half, row.glyph, row.colour);
            if (row.font == GlyphFont::ByName)
                fonts.PopFont();
        }
        for (int c = 1; c <= 2; ++c) {
            const float fraction = c == 1 ? ring.Connector1Length : ring.Connector2Length;
            if (fraction <= 0)
                continue;
            const double rc = c == 1 ? ri : ro;
            // The first connector grows outwards from the inner circle and the second inwards from
            // the outer one, hence the negative length. The signed value lets both share the
            // drawing code below.
            const double length = c == 1 ? width * fraction : -width * fraction;
            const bool bent = (c == 1 ? ring.Connector1Bent : ring.Connector2Bent) != 0;
            SelectedPen pen(dc, SolidPen(row.colour, ScaledPenWidth(ring.ConnectorWidth)));
            dc.MoveTo(w.At(row.trueAngle, rc));
            // A bent connector covers its length in thirds: straight at the true angle, slanting
            // across, then straight at the spread angle. From radius 100 with length 30 the
            // corners lie at 110 and 120 and the end at 130. An unbent one stays at the true angle
            // throughout.
            if (bent) {
                dc.LineTo(w.At(row.trueAngle, rc + length / 3));
                dc.LineTo(w.At(row.angle, rc + 2 * length / 3));
                dc.LineTo(w.At(row.angle, rc + length));
            } else {
                dc.LineTo(w.At(row.trueAngle, rc + length));
            }
        }
    }

    // Signs, degrees, minutes and marks are written in a pass each over all points, so that each
    // label font is selected once rather than for every point.
    if (ring.Position[2] != 0) {
        const int half = SetSymbolFont(fonts, w, ring.SignFontSize, false, false);
        for (size_t i = 0; i < rows.size(); ++i) {
            const RingRow& row = rows[i];
            const QString text =
                ring.AbbreviateSigns != 0
                    ? DrawnText(SignAbbreviations[static_cast<size_t>(row.sign)])
                    : (TheGlyphSet
                           ? DrawnGlyphs(TheGlyphSet->Sign(static_cast<std::int16_t>(row.sign)))
                           : QString());
            WriteCentred(dc, w.At(row.angle, at(i, 3)), half, text,
                         AdjustDrawColour(SignColours[static_cast<size_t>(row.sign)]));
        }
    }
    // Entry 13 lies past the twelve signs and holds the colour for retrograde points.
    const DrawColour retroColour = AdjustDrawColour(SignColours[13]);
    // When the ring has no mark row, a retrograde point is told apart by the colour of its degree
    // and minute labels instead; with a mark row those labels keep the plain colour.
    auto labelColour = [&](const RingRow& row) {
        return ring.Position[4] == 0 && row.retrograde ? retroColour : AdjustDrawColour(0);
    };
    if (ring.Position[1] != 0) {
        const int half = SetSymbolFont(fonts, w, ring.DegreeFontSize, ring.DegreeBold != 0, false);
        const std::string degree = Glyph(&GlyphSet::Degree, "\xB0");
        for (size_t i = 0; i < rows.size(); ++i)
            WriteCentred(dc, w.At(rows[i].angle, at(i, 2)), half,
                         TwoDigitsWith(rows[i].degree, degree), labelColour(rows[i]));
    }
    if (ring.Position[3] != 0) {
        const int half = SetSymbolFont(fonts, w, ring.MinuteFontSize, false, false);
        const std::string minute = Glyph(&GlyphSet::Minute, "'");
        for (size_t i = 0; i < rows.size(); ++i)
            WriteCentred(dc, w.At(rows[i].angle, at(i, 4)), half,
                         TwoDigitsWith(rows[i].minute, minute), labelColour(rows[i]));
    }
    if (ring.Position[4] != 0) {
        const int half = SetSymbolFont(fonts, w, ring.MinuteFontSize, false, false);
        for (size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].mark.isEmpty())
                WriteCentred(dc, w.At(rows[i].angle, at(i, 5)), half, rows[i].mark,
                             rows[i].markColour);
    }
}

// The first chart ring whose cusp lines of set k run across the whole ring.
const WheelCuspLinesDesign* CuspLinesAcross(const WheelDesignRecord& d,
                                            const WheelPointRingDesign& ring, int k, int onlyRing)
{
    const int charts = std::clamp<int>(d.NumCharts, 1, kMaxWheels);
    // With onlyRing set the loop looks at that chart ring alone; with 0 it goes through all charts
    // of the design and the lowest matching ring wins.
    for (int j = onlyRing ? onlyRing : 1; j <= (onlyRing ? onlyRing : charts); ++j) {
        const WheelCuspLinesDesign& b = d.CuspLines[WheelDesignRecord::Band(j, k)];
        // Circle numbers grow inwards here, so a band spans the ring when its outer number is no
        // greater and its inner number no smaller. Cusp lines between circles 1 and 4 cross a ring
        // between 2 and 3; lines between 3 and 4 do not. The returned pointer refers into the
        // design record.
        if (b.OuterCircle <= ring.OuterCircle && b.InnerCircle >= ring.InnerCircle)
            return &b;
    }
    return nullptr;
}

// Fills the sign, degree and minute of the row. Unless superimposed positions are asked for, the
// turn is taken off first: longitude 100 with a turn of 25 is labelled from 75, which is 15
// degrees of sign 3. The angles at which the row is drawn are not touched.
void SplitLabel(double longitude, double turnAngle, bool showSuperimposed, RingRow& row)
{
    double lambda = longitude;
    if (!showSuperimposed)
        lambda = ModReal(lambda - turnAngle, 360);
    SplitZodiacPosition(lambda, row.sign, row.degree, row.minute);
    row.sign = std::clamp(row.sign, 1, 12);
}

// Longer glyph texts get smaller type so that they stay near the width of a single glyph. With
// factors 0.7, 0.65 and 0.45, a size of 20 becomes 14 for two characters, 13 for three and 9 for
// four or more; one character or none keeps the full size.
float SizeForLength(float size, qsizetype length, float two, float three, float more)
{
    return length >= 4 ? size * more : length == 3 ? size * three : length == 2 ? size * two : size;
}

} // namespace

// Turns each displayed point into a row, has DrawRows fit and paint them all, then draws the cusps
// over the result. Display angles must already be set in the chart, since the spreading of points
// is not done here.
void DrawPlanetRing(const WheelCanvas& w, const WheelDesignRecord& d, int ringNumber,
                    const CalcChartSlot& chart, const CalcChartSlot& houseChart, double turnAngle,
                    const PointRingOptions& options)
{
    if (ringNumber < 1 || ringNumber > kMaxWheels)
        return;
    const WheelPointRingDesign& ring = d.PlanetRing[static_cast<size_t>(ringNumber - 1)];
    if (!RingDefined(ring.InnerCircle, ring.OuterCircle))
        return;
    FontResetGuard reset(EnsureFontManager());
    const bool equal = options.houses.equalHouses;
    std::vector<RingRow> rows;
    const int count = std::clamp<int>(chart.DisplayedPointCount, 0, kMaxPoints);
    for (int i = 1; i <= count; ++i) {
        // The displayed list is read from element 1, and its entries are themselves numbers from 1
        // up; one outside the range is skipped before it can index the point tables.
        const int p = chart.DisplayedPoints[static_cast<size_t>(i)];
        if (p < 1 || p > kMaxPoints)
            continue;
        const auto pi = static_cast<size_t>(p);
        RingRow row;
        SplitLabel(chart.Longitude[pi], turnAngle, options.showSuperimposedPositions, row);
        const std::string text =
            ring.AbbreviatePoints != 0
                ? PointAbbreviations[pi]
                : (TheGlyphSet ? TheGlyphSet->Point(static_cast<std::int16_t>(p))
                               : PointAbbreviations[pi]);
        row.glyph = ring.AbbreviatePoints != 0 ? DrawnText(text)
                                               : DrawnGlyphs(TrimTrailing(text, kFieldPadding));
        row.font = GlyphFont::Symbol;
        row.fontSize = p <= kFixedPoints ? ring.GlyphFontSize
                                         : SizeForLength(ring.GlyphFontSize, row.glyph.size(), 0.7f,
                                                         0.65f, 0.45f);
        row.colour = AdjustDrawColour(PointColours[pi]);
        const int house = std::clamp<int>(chart.PointHouse[pi], 1, 12);
        // With equal houses the drawn cusps no longer stand at their longitudes, so the true place
        // is worked out from the point's house and that house chart's cusps. Otherwise the
        // longitude itself is the angle.
        row.trueAngle = equal ? ExpandedHouseAngle(house, chart.Longitude[pi], houseChart.Cusps)
                              : chart.Longitude[pi];
        row.angle = chart.DisplayAngle[pi];
        row.retrograde = chart.Retrograde[pi] != 0;
        // The test function may be unset, and calling an empty std::function throws, so it is
        // checked before the call.
        const bool stationary =
            options.showStations && options.isStationary && options.isStationary(chart, p);
        // A station takes precedence over the retrograde mark. A point that is both shows the
        // station sign, with the retrograde colour still telling its direction.
        if (stationary) {
            row.mark = DrawnGlyphs(Glyph(&GlyphSet::Station, "S"));
            row.markColour = AdjustDrawColour(row.retrograde ? SignColours[13] : 0);
        } else if (row.retrograde) {
            row.mark = DrawnGlyphs(Glyph(&GlyphSet::Retrograde, "R"));
            row.markColour = AdjustDrawColour(SignColours[13]);
        }
        rows.push_back(row);
    }
    DrawRows(w, d, ring, rows);

    // The chart stores the twelve displacements from element 0, while the cusp painter counts
    // houses from 1, hence the shift by one.
    std::array<float, 13> displacement{};
    for (int h = 1; h <= 12; ++h)
        displacement[static_cast<size_t>(h)] = chart.DrawingValues[static_cast<size_t>(h - 1)];
    const double ri = w.CircleRadius(d, ring.InnerCircle);
    const double ro = w.CircleRadius(d, ring.OuterCircle);
    for (int k = 1; k <= 2; ++k) {
        const WheelCuspLinesDesign* b = CuspLinesAcross(d, ring, k, 0);
        if (b && options.houses.houseExpansion)
            DrawRingCusps(w, *b, houseChart.Cusps, displacement, ri, ro, equal);
    }
}

// Follows the same path as DrawPlanetRing, but takes angles, houses and retrograde flags from the
// entries. Entries carry no station state, so only the retrograde mark can appear here.
void DrawPointRing(const WheelCanvas& w, const WheelDesignRecord& d, int ringNumber,
                   std::vector<RingPointLook>& looks, const std::vector<PointRingEntry>& entries,
                   const std::vector<int>& order, const std::array<double, 13>& cusps,
                   const std::array<float, 13>& cuspDisplacement, double turnAngle,
                   const PointRingOptions& options)
{
    if (ringNumber < 1 || ringNumber > kMaxWheels)
        return;
    const WheelPointRingDesign& ring = d.SecondPointRing[static_cast<size_t>(ringNumber - 1)];
    if (!RingDefined(ring.InnerCircle, ring.OuterCircle))
        return;
    FontResetGuard reset(EnsureFontManager());
    const bool wheel = d.DialDegrees == 360.0f;
    const bool equal = options.houses.equalHouses;
    std::vector<RingRow> rows;
    for (int e : order) {
        if (e < 0 || static_cast<size_t>(e) >= entries.size())
            continue;
        const PointRingEntry& entry = entries[static_cast<size_t>(e)];
        if (entry.look < 0 || static_cast<size_t>(entry.look) >= looks.size())
            continue;
        // Taken by reference because a missing abbreviation is written back below; entries that
        // share a look then find it filled in.
        RingPointLook& look = looks[static_cast<size_t>(entry.look)];
        const bool chartPoint = look.kind == 0 && look.number >= 0 && look.number <= kMaxPoints;
        RingRow row;
        SplitLabel(entry.longitude, turnAngle, options.showSuperimposedPositions, row);
        if (ring.AbbreviatePoints != 0) {
            // Blank or NUL padding counts as empty. A chart point takes its name from the table,
            // any other point becomes the letter P and its number, such as P12.
            if (TrimTrailing(look.abbreviation, kFieldPadding).empty())
                look.abbreviation = chartPoint
                                        ? PointAbbreviations[static_cast<size_t>(look.number)]
                                        : "P" + std::to_string(look.number);
            row.glyph = DrawnText(TrimTrailing(look.abbreviation, kFieldPadding));
            // Abbreviations are written in the ring font that DrawRows selects first, so the row's
            // font name and size stay unset.
            row.font = GlyphFont::Current;
        } else {
            row.glyph = DrawnGlyphs(TrimTrailing(look.glyph, kFieldPadding));
            row.font = GlyphFont::ByName;
            const std::string font = TrimTrailing(look.glyphFont, kFieldPadding);
            row.fontName = font.empty() ? EnsureFontManager().StdTTFont() : font;
            row.fontSize = SizeForLength(ring.GlyphFontSize, row.glyph.size(), 0.75f, 0.667f, 0.5f);
        }
        row.colour = AdjustDrawColour(chartPoint ? PointColours[static_cast<size_t>(look.number)]
                                                 : look.colour);
        const int house = std::clamp(entry.house, 1, 12);
        // On a dial the longitude is stretched so that the dial's span fills the circle: on a 90
        // degree dial, 100 becomes 400 and wraps to 40. Houses play no part there.
        row.trueAngle =
            wheel ? (equal ? ExpandedHouseAngle(house, entry.longitude, cusps) : entry.longitude)
                  : ModReal(entry.longitude * 360.0 / d.DialDegrees, 360);
        row.angle = entry.angle;
        row.retrograde = entry.retrograde;
        if (row.retrograde) {
            row.mark = DrawnGlyphs(Glyph(&GlyphSet::Retrograde, "R"));
            row.markColour = AdjustDrawColour(SignColours[13]);
        }
        rows.push_back(row);
    }
    DrawRows(w, d, ring, rows);

    // Cusps are drawn inside the ring only on a full wheel and with house expansion on; a dial
    // ends here.
    if (!wheel || !options.houses.houseExpansion)
        return;
    const double ri = w.CircleRadius(d, ring.InnerCircle);
    const double ro = w.CircleRadius(d, ring.OuterCircle);
    // Only the cusp lines of this same chart ring are considered, whereas DrawPlanetRing accepts
    // those of any chart ring that cross it.
    for (int k = 1; k <= 2; ++k)
        if (const WheelCuspLinesDesign* b = CuspLinesAcross(d, ring, k, ringNumber))
            DrawRingCusps(w, *b, cusps, cuspDisplacement, ri, ro, equal);
}

double PointRingLabelSpacing(const WheelCanvas& w, const WheelDesignRecord& d, int ringNumber,
                             bool planetRing)
{
    if (ringNumber < 1 || ringNumber > kMaxWheels)
        return 0;
    const WheelPointRingDesign& ring = planetRing
                                           ? d.PlanetRing[static_cast<size_t>(ringNumber - 1)]
                                           : d.SecondPointRing[static_cast<size_t>(ringNumber - 1)];
    if (!RingDefined(ring.InnerCircle, ring.OuterCircle))
        return 0;
    const double ri = w.CircleRadius(d, ring.InnerCircle);
    const double ro = w.CircleRadius(d, ring.OuterCircle);
    // Measures with the fitted fonts, the same that DrawRows uses; the design sizes would ask for
    // too much room in a thin ring. Since the boxes are the largest for each row, a single angle
    // serves every pair of neighbours, and the boxes are compared with themselves.
    const std::array<LabelInk, 5> inks = RingRowInks(w, FittedRing(w, ring, ri, ro), ri, ro - ri);
    // Every label of a point clear of every label of its neighbour, the
    // rows of each stacked as they are drawn.
    const double need = ClearingAngle(inks, inks, 1, 60, true, ri, ro, w.radius);
    return need;
}

} // namespace zn
