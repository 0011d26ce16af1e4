// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/dial_pointer.h"

#include <algorithm>
#include <cmath>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/settings/page_settings.h"
#include "core/tables/colour_files.h"
#include "core/text/sorting.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/output/page_windows.h"
#include "pages/wheel/wheel_geometry.h"
#include "platform/message_service.h"

namespace zn {

namespace {

// Draws a pointer on a dial of d degrees, steps it, and lists the points and midpoint pairs it
// touches. StepPointer finds the chart slot through the window's layout, gets the next position
// from SteppedPointerPosition, works out the dial's rotation, calls DrawPointer and then stores
// the position in the layout, where the next step starts. DrawPointer clears the inner disc and
// draws the arrow, takes the text rows from PointerRows, adds midpoint rows while drawing their
// chords, and prints the rows last. Positions stay in dial degrees throughout the calculations and
// are stretched by 360 / d only for drawing.
constexpr int kMaxRows = 20;
constexpr int kSymbolFont = 3;
// Colours are 0xBBGGRR, so pure red sits in the low byte.
constexpr DrawColour kRed = 0x0000FF;
// Points closer than this to the pointer are passed over when stepping.
constexpr double kStepTolerance = 0.00002;

// A displayed point with its longitude already reduced to the dial, so that positions can be
// compared and averaged directly.
struct ListPoint {
    int point = 0; // 0 the vernal point
    double position = 0;
};

// The vernal point (when it takes part) and the displayed points of the
// chart, in list order, with their dial positions.
std::vector<ListPoint> PointList(const CalcChartSlot& chart, double d, bool vernalPoint)
{
    std::vector<ListPoint> list;
    if (vernalPoint)
        list.push_back({0, 0});
    // The count and the point numbers come from the chart and serve as indexes from 1, so both are
    // held to 1..kMaxPoints; a number outside that range is skipped without ending the list.
    const int count = std::clamp<int>(chart.DisplayedPointCount, 0, kMaxPoints);
    for (int l = 1; l <= count; ++l) {
        const int p = chart.DisplayedPoints[static_cast<size_t>(l)];
        if (p < 1 || p > kMaxPoints)
            continue;
        list.push_back({p, ModReal(chart.Longitude[static_cast<size_t>(p)], d)});
    }
    return list;
}

// Signed shortest way from b to a round the dial, between -d/2 and d/2. Adding half before the
// reduction and taking it off afterwards keeps points on either side of 0 close together: on a
// 90-degree dial, 89 and 1 give 88 + 45 = 133, reduced to 43, less 45 = -2.
double Distance(double a, double b, double d)
{
    const double half = d / 2;
    return ModReal(a - b + half, d) - half;
}

// The orb shrinks with the dial so that it covers the same share of the drawn circle: a setting of
// 1 degree gives 0.25 on a 90-degree dial. The cap of 15 is in dial degrees.
double OrbOf(double dialOrb, double d)
{
    return std::min(dialOrb * d / 360, 15.0);
}

std::string PointGlyph(int p)
{
    return TheGlyphSet ? TheGlyphSet->Point(static_cast<std::int16_t>(p)) : "";
}

// The glyph of the aspect record wins; one that is empty or a single space counts as not set and
// falls back on the glyph set.
std::string AspectGlyph(int aspect)
{
    const AspectRecord& r = CurrentAspectSet.Record(aspect);
    if (!r.Glyph.empty() && r.Glyph != " ")
        return r.Glyph;
    return TheGlyphSet ? TheGlyphSet->Aspect(static_cast<std::int16_t>(aspect)) : r.Glyph;
}

// The aspect of a midpoint pair worth a mark: in use, not a conjunction,
// within 1 degree. 0 for none; the vernal point has no aspects.
int PairAspect(int slot, int a, int b)
{
    // Turns away the vernal point (0) before the aspect search, which works on point numbers of
    // the chart.
    if (a < 1 || b < 1 || slot < 1)
        return 0;
    std::int16_t aspect = 0;
    float orb = 0;
    bool applying = false;
    // The chart is compared with itself, so the slot is passed for both sides, and the orb column
    // follows its chart class.
    GetChartAspect(slot, slot, a, b, aspect,
                   OrbColumnByChartClass(ChartSlot(slot).Chart.ChartClass), false, orb, applying);
    if (aspect <= 0 || aspect == aspConjunction || !CurrentAspectSet.Record(aspect).Enabled ||
        std::fabs(orb) > 1.0f)
        return 0;
    return aspect;
}

} // namespace

// movePanel stays empty here; a caller with a dial panel has to set it.
DialPointerOptions DialPointerOptionsOf(const PageSettings& s)
{
    DialPointerOptions o;
    o.dialOrb = s.DialOrb;
    o.vernalPoint = s.VernalPointOff;
    return o;
}

// Builds the text rows only: one for the position and, when a point is near enough, one with the
// glyphs of those points. DrawPointer appends the midpoint pairs to this list.
std::vector<PointerRow> PointerRows(const CalcChartSlot& chart, double d, double position,
                                    const DialPointerOptions& options)
{
    std::vector<PointerRow> rows;
    // Rounds to whole minutes before splitting into degrees and minutes, so the minutes never show
    // as 60: 12.9999 gives 779.994, rounded to 780, which reads 13 degrees 00.
    const long minutes = std::lround(RoundHalfEven(position * 60));
    const std::string degree = TheGlyphSet ? TheGlyphSet->Degree() : "\xB0";
    const std::string minute = TheGlyphSet ? TheGlyphSet->Minute() : "'";
    std::string mm = std::to_string(minutes % 60);
    if (mm.size() < 2)
        mm.insert(0, 1, '0');
    rows.push_back({std::to_string(minutes / 60) + degree + mm + minute});

    const double orb = OrbOf(options.dialOrb, d);
    const std::vector<ListPoint> list = PointList(chart, d, options.vernalPoint);
    std::string near;
    for (const ListPoint& p : list)
        if (std::fabs(Distance(p.position, position, d)) < orb)
            near += " " + PointGlyph(p.point);
    // Each glyph was added with a space before it; the first space is dropped here. With no point
    // in the orb there is no second row at all.
    if (!near.empty())
        rows.push_back({near.substr(1)});
    return rows;
}

void DrawPointer(const WheelCanvas& w, const WheelDesignRecord& design, int slot, double position,
                 const DialPointerOptions& options)
{
    DrawContext& dc = w.dc;
    const CalcChartSlot& chart = ChartSlot(slot);
    const double d = design.DialDegrees;
    // Must come before the scale below, which divides by d.
    if (d <= 0)
        return;
    const DrawStateGuard state(dc);
    const double R = w.CircleRadius(design, design.NumCircles);
    // The pointer's reach lies a little inside the disc of 0.99 R cleared below, so the arrow's
    // tip never touches the dial's ring.
    const double r0 = 0.97 * R;
    // Wheel degrees per dial degree: on a 90-degree dial it is 4, so position 12.5 is drawn at
    // wheel angle 50.
    const double scale = 360 / d;
    const double orb = OrbOf(options.dialOrb, d);
    const double half = d / 2;
    const int cx = w.centreX, cy = w.centreY;
    const double theta = scale * position;
    auto offset = [&](double wheelAngle, double r) {
        const WheelOffset o = WheelXY(wheelAngle, w.rotation, r);
        return std::pair<double, double>{o.x, o.y};
    };
    auto wheelPoint = [&](double wheelAngle, double r) {
        const auto [x, y] = offset(wheelAngle, r);
        return QPoint(RoundEven(cx + x), RoundEven(cy + y));
    };
    const auto [px, py] = offset(theta, r0);

    {
        const SelectedPen none(dc, NullPen());
        const SelectedBrush back(dc,
                                 SolidBrush(CurrentPageDevice.BackgroundColour | kPaletteRelative));
        // Has to be drawn first: it wipes the previous pointer and its chords from the disc, which
        // is what lets StepPointer draw again without redrawing the dial.
        dc.Ellipse(CircleBox(QPoint(cx, cy), RoundEven(0.99 * R)));
    }
    {
        const DrawColour outline =
            AdjustDrawColour(design.ZodiacBands[WheelDesignRecord::Band(1, 1)].BandColour);
        const SelectedPen pen(dc, SolidPen(outline, 1));
        // The shaft runs through the centre to the opposite side, since a midpoint half a dial
        // away counts as being on the pointer too.
        dc.Line(QPoint(RoundEven(cx - px), RoundEven(cy - py)),
                QPoint(RoundEven(cx + px), RoundEven(cy + py)));
        dc.Ellipse({cx - 2, cy - 2, cx + 3, cy + 3});
        const SelectedBrush black(dc, SolidBrush(AdjustDrawColour(kBlack)));
        QPolygon arrow;
        // A notched arrow head: the tip at r0, two barbs 3 wheel degrees to either side at 0.8 of
        // it, and the notch between them at 0.85. The tip is repeated to close the outline.
        arrow << QPoint(RoundEven(cx + px), RoundEven(cy + py)) << wheelPoint(theta + 3, 0.8 * r0)
              << QPoint(RoundEven(cx + 0.85 * px), RoundEven(cy + 0.85 * py))
              << wheelPoint(theta - 3, 0.8 * r0) << QPoint(RoundEven(cx + px), RoundEven(cy + py));
        dc.Polygon(arrow);
    }

    // Everything else stays inside the pointer's reach.
    dc.IntersectClip(
        {RoundEven(cx - r0), RoundEven(cy - r0), RoundEven(cx + r0), RoundEven(cy + r0)});
    // Stays selected to the end, so the chords, the lines of the read-out and its crosses are all
    // red; only the aspect marks switch to another pen for a moment.
    const SelectedPen red(dc, SolidPen(AdjustDrawColour(kRed), 1));

    // The labels start under the dial panel on the screen; elsewhere a
    // little below half way between the centre and the top of the dial.
    int panelHeight = 0;
    if (w.dc.Traits().Interactive && options.movePanel)
        panelHeight = options.movePanel(cy - RoundEven(R) / 2);
    // With R = 200, r0 = 194 and a panel 40 pixels high, the panel's middle is at cy - 100 and its
    // lower edge at cy - 80; the labels start at -97 + 20 + 5, that is cy - 72. Without a panel
    // they start at cy - 92.
    const int y0 = cy + RoundEven(-r0 / 2 + panelHeight / 2.0 + 5);

    dc.SetTextColour(AdjustDrawColour(kBlack));
    int h = 0;
    if (TheFontManager) {
        const float aspect =
            CurrentPageDevice.PixelAspect > 0 ? CurrentPageDevice.PixelAspect : 1.0f;
        TheFontManager->SetFont(&dc, kSymbolFont, 9.0f / aspect, true, false, 0, 1.0f, "");
        // Read only after SetFont, because the row height and the sizes derived from it below
        // depend on the font just set.
        h = TheFontManager->LastFontHeight();
    }
    const int u = RoundEven(1.5 * h);
    const int crossHalf = RoundEven(0.4 * h);

    std::vector<PointerRow> rows = PointerRows(chart, d, position, options);
    const std::vector<ListPoint> list = PointList(chart, d, options.vernalPoint);
    for (size_t i = 0; i < list.size(); ++i) {
        // Starting at i + 1 takes each pair once and never pairs a point with itself.
        for (size_t j = i + 1; j < list.size(); ++j) {
            const double m = ModReal((list[i].position + list[j].position) / 2, d);
            int row = -1;
            bool any = false;
            // Two points on a circle have two midpoints, half a dial apart. On a 90-degree dial,
            // 10 and 80 give 45 and 0, so a pointer at 0 finds the pair although the plain average
            // is far off.
            for (double mid : {m, ModReal(m + half, d)}) {
                if (std::fabs(Distance(mid, position, d)) >= orb)
                    continue;
                any = true;
                dc.Line(wheelPoint(scale * list[i].position, r0),
                        wheelPoint(scale * list[j].position, r0));
                // Once the list is full, a further pair still gets its chord and aspect mark but
                // no row.
                if (static_cast<int>(rows.size()) < kMaxRows) {
                    PointerRow r;
                    r.first = list[i].point;
                    r.second = list[j].point;
                    rows.push_back(r);
                    row = static_cast<int>(rows.size()) - 1;
                }
            }
            if (!any)
                continue;
            const int aspect = PairAspect(slot, list[i].point, list[j].point);
            if (aspect == 0)
                continue;
            {
                const SelectedPen dotted(
                    dc, PenSpec{psDot, 1, AdjustDrawColour(CurrentAspectSet.Record(aspect).Colour),
                                false});
                // One dotted stroke bent at the centre: LineTo goes on from where Line ended, so
                // the two calls must stay together.
                dc.Line(wheelPoint(scale * list[i].position, r0), QPoint(cx, cy));
                dc.LineTo(wheelPoint(scale * list[j].position, r0));
            }
            // The aspect is known only after the row was added, so it is filled in afterwards; -1
            // means the pair got no row.
            if (row >= 0)
                rows[static_cast<size_t>(row)].aspect = aspect;
        }
    }

    int y = y0;
    bool firstMidpoint = true;
    // Text rows have to come before midpoint rows: they rely on the black set above, while
    // midpoint rows change the text colour and do not put it back.
    for (const PointerRow& r : rows) {
        if (!r.IsMidpoint()) {
            dc.SetTextAlign(taCenter | taTop);
            dc.TextOut(QPoint(cx, y), DrawnGlyphs(r.text));
            y += h;
            continue;
        }
        // One pixel of space for the bar drawn across the top of the first midpoint row.
        if (firstMidpoint)
            y += 1;
        dc.SetTextAlign(taRight | taTop);
        dc.SetTextColour(AdjustDrawColour(PointColours[static_cast<size_t>(r.first)]));
        // The trailing spaces push the right-aligned glyph away from the centre line. The second
        // glyph uses leading spaces the same way, and the aspect glyph has more of them so that it
        // stands beyond the second point.
        dc.TextOut(QPoint(cx + 1, y), DrawnGlyphs(PointGlyph(r.first) + "  "));
        dc.SetTextAlign(taLeft | taTop);
        if (r.aspect > 0) {
            dc.SetTextColour(AdjustDrawColour(CurrentAspectSet.Record(r.aspect).Colour));
            dc.TextOut(QPoint(cx, y), DrawnGlyphs("     " + AspectGlyph(r.aspect)));
        }
        dc.SetTextColour(AdjustDrawColour(PointColours[static_cast<size_t>(r.second)]));
        dc.TextOut(QPoint(cx, y), DrawnGlyphs("  " + PointGlyph(r.second)));
        // As long as the row is high, so the pieces of successive rows join into one vertical
        // line.
        dc.Line(QPoint(cx, y), QPoint(cx, y + h));
        const int my = y + RoundEven(0.5 * h);
        dc.Line(QPoint(cx + crossHalf, my), QPoint(cx - crossHalf - 1, my));
        if (firstMidpoint)
            dc.Line(QPoint(cx - u - 1, y), QPoint(cx + u, y));
        firstMidpoint = false;
        y += h;
    }
    dc.SetBackMode(bkTransparent);
    if (TheFontManager)
        TheFontManager->ResetFont();
}

void DrawPointerOfChart(const WheelCanvas& w, const WheelDesignRecord& design,
                        const CalcChartSlot& chart, double position,
                        const DialPointerOptions& options)
{
    // Finds the slot by address, not by content, because DrawPointer needs the slot number for the
    // aspect search. A copy of a slot is therefore not found and nothing is drawn.
    for (int slot = 1; slot <= kChartSlots; ++slot)
        if (&ChartSlot(slot) == &chart) {
            DrawPointer(w, design, slot, position, options);
            return;
        }
}

// Works on the chart's data alone and draws nothing. An unknown kind leaves the position as it is,
// apart from the reduction to the dial.
double SteppedPointerPosition(const CalcChartSlot& chart, double d, double p, int kind,
                              bool forward, bool vernalPoint, bool& ok)
{
    ok = true;
    double next = p;
    if (kind == 0) {
        next = forward ? p + 1 : p - 1;
    } else if (kind == 1) {
        next = forward ? p + 1.0 / 60 : p - 1.0 / 60;
    } else if (kind == 2) {
        if (chart.DisplayedPointCount <= 0) {
            ok = false;
            return p;
        }
        // Element 0 of keys and full is a filler, so that 0 can mean "nothing chosen yet" below.
        // The two run in parallel: keys holds dial positions for sorting, full the unreduced
        // longitudes for the result.
        std::vector<float> keys(1, 0);
        std::vector<double> full(1, 0);
        if (vernalPoint) {
            keys.push_back(0);
            full.push_back(0);
        }
        const int count = std::clamp<int>(chart.DisplayedPointCount, 0, kMaxPoints);
        for (int l = 1; l <= count; ++l) {
            const int pt = chart.DisplayedPoints[static_cast<size_t>(l)];
            if (pt < 1 || pt > kMaxPoints)
                continue;
            const double lon = chart.Longitude[static_cast<size_t>(pt)];
            keys.push_back(static_cast<float>(ModReal(lon, d)));
            full.push_back(lon);
        }
        const auto n = static_cast<std::int16_t>(keys.size() - 1);
        std::vector<std::int16_t> index(keys.size());
        for (std::int16_t k = 0; k <= n; ++k)
            index[static_cast<size_t>(k)] = k;
        // Sorts the index rather than the keys, so an entry still leads to its longitude in full.
        InsertionSortIndexBySingles(keys, index, n, 0);
        const double c = ModReal(p, d);
        int chosen = 0;
        if (forward) {
            // Takes the first key beyond the pointer. The tolerance keeps a pointer already
            // standing on a point from choosing that point again through float rounding.
            for (int k = 1; k <= n && chosen == 0; ++k)
                if (keys[static_cast<size_t>(index[static_cast<size_t>(k)])] - c > kStepTolerance)
                    chosen = index[static_cast<size_t>(k)];
            // Nothing lies ahead, so the step wraps to the lowest position. With longitudes 100,
            // 200 and 350 on a 90-degree dial the keys are 10, 20 and 80: forward from 85 gives
            // 10, and back from 10 gives 80.
            if (chosen == 0)
                chosen = index[1];
        } else {
            for (int k = n; k >= 1 && chosen == 0; --k)
                if (c - keys[static_cast<size_t>(index[static_cast<size_t>(k)])] > kStepTolerance)
                    chosen = index[static_cast<size_t>(k)];
            if (chosen == 0)
                chosen = index[static_cast<size_t>(n)];
        }
        next = full[static_cast<size_t>(chosen)];
    }
    // Brings steps across 0 back onto the dial: one degree back from 0.5 on a 90-degree dial gives
    // 89.5.
    return ModReal(next, d);
}

void StepPointer(DrawContext& dc, int window, int layoutPosition, int kind, int direction,
                 const WheelDesignRecord& design, const DialPointerOptions& options)
{
    if (window < 1 || window > kChartWindows || layoutPosition < 1 ||
        layoutPosition > kWindowCharts)
        return;
    WheelLayoutRecord& layout =
        PageWindows
            .WindowWheelLayout[static_cast<size_t>(window)][static_cast<size_t>(layoutPosition)];
    // A positive reference is resolved to a slot. From window 16 on, a negative one is the slot
    // number itself with its sign changed, and 0 stands for the chart with id 0. On lower windows
    // a reference of 0 or less ends the step.
    int slot = 0;
    if (layout.PointerChartRef > 0)
        slot = ResolveChartRef(layout.PointerChartRef);
    else if (window >= 16 && layout.PointerChartRef < 0)
        slot = -layout.PointerChartRef;
    else if (window >= 16)
        slot = ChartSlotOfId(0);
    if (slot < 1)
        return;
    const double d = design.DialDegrees;
    bool ok = true;
    const double next = SteppedPointerPosition(ChartSlot(slot), d, layout.PointerPosition, kind,
                                               direction != 0, options.vernalPoint, ok);
    // Returns before drawing or storing, so the pointer on the screen and the kept position still
    // agree.
    if (!ok) {
        ShowMessage("You must redraw this chart before the pointer may be stepped from planet to "
                    "planet.",
                    msg::Information, "Redraw");
        return;
    }
    // The rotation has to match the one the dial was drawn with, or the arrow would point beside
    // the scale. A dial that is not fixed turns with cusp 1 of its orienting chart; if that chart
    // has no id or no slot, the pointer's own chart is used.
    double reference = design.RotationAngle;
    if (!design.FixedRotation) {
        const int chartNumber = std::clamp<int>(design.RotationChart, 1, 5);
        const int pageChart = layout.ChartNums[static_cast<size_t>(chartNumber)];
        const int id =
            pageChart >= 1 && pageChart <= kWindowCharts
                ? PageWindows
                      .WindowChartIds[static_cast<size_t>(window)][static_cast<size_t>(pageChart)]
                : 0;
        const int orienting = id != 0 ? ChartSlotOfId(id) : slot;
        reference = ChartSlot(orienting > 0 ? orienting : slot).Cusps[1];
    }
    const WheelCanvas w{dc, layout.CentreX, layout.CentreY, layout.Radius,
                        static_cast<float>(reference)};
    DrawPointer(w, design, slot, next, options);
    layout.PointerPosition = static_cast<float>(next);
}

} // namespace zn
