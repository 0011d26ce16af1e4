// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/strip_diagrams.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/tables/colour_files.h"
#include "core/values/chart_points.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/tables/object_points.h"
#include "pages/tables/report_values.h"
#include "pages/tables/table_parts.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Draws two diagrams that hang a chart's selected points on a scale: a vertical one by declination
// or latitude, and a horizontal one by longitude within a modulus. Both gather StripEntry records,
// sort them by value, push the glyph places apart, and then join each true value to its glyph with
// a bent line. Sorting has to come before spreading, which compares neighbours alone. Both also
// leave their modulus for later reports before they check the slot, so a slot out of range still
// records it.
int Px(double value)
{
    return RoundEven(value);
}

// One placed point: its number, its true value on the scale and where its
// glyph goes after the glyphs were pushed apart.
struct StripEntry {
    int point = 0;
    float value = 0;
    // Starts equal to `value` and is the one field that spreading changes, so the line to the
    // glyph can still begin at the true place.
    float plotted = 0;
};

// Pushes glyph positions (shares of the scale) at least `gap` apart:
// upwards from half a gap below the start, then back downwards from half a
// gap beyond the end.
void SpreadEntries(std::vector<StripEntry>& entries, float modulus, float gap)
{
    // The entries must be in rising order. With a modulus of 90 and a gap of 0.025, points at 45
    // and 45.9 have shares 0.5 and 0.51; the second is moved to 0.525, which is 47.25 on the
    // scale.
    float p = -gap / 2;
    for (StripEntry& e : entries) {
        const float q = e.plotted / modulus;
        if (q - p < gap)
            e.plotted = (p + gap) * modulus;
        p = e.plotted / modulus;
    }
    // The second pass brings back glyphs that the first pushed past the end and moves their
    // neighbours down in turn. At a gap of 0.025 the last glyph stands no higher than 0.9875.
    // Everything fits while the number of entries times the gap is at most 1.
    p = gap / 2 + 1;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const float q = it->plotted / modulus;
        if (p - q < gap)
            it->plotted = (p - gap) * modulus;
        p = it->plotted / modulus;
    }
}

void SortByValue(std::vector<StripEntry>& entries)
{
    // Points with equal values keep the order in which they were added, which is by point number,
    // so ties spread the same way at each drawing.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const StripEntry& a, const StripEntry& b) { return a.value < b.value; });
}

// Tick and label spacing of a scale of `modulus` degrees.
void TickSpacing(float modulus, int& step, int& label)
{
    // The label spacing is a multiple of the step in each branch, which the drawing loops rely on
    // to hit the labelled values. A modulus of 360 gives ticks every 10 with labels every 30; 45
    // gives ticks every 1 with labels every 5.
    if (modulus >= 180) {
        step = 10;
        label = 30;
    } else if (modulus >= 90) {
        step = 1;
        label = 15;
    } else if (modulus >= 60) {
        step = 1;
        label = 10;
    } else {
        step = 1;
        label = 5;
    }
}

// Gives the object's size unchanged where the device takes text in points, and otherwise scales it
// by the page device and the screen font.
float StripFontSize(const DrawContext& dc, const PageObject& object)
{
    float size = object.FontSize;
    if (!dc.Traits().PointSizedText)
        size = size * CurrentPageDevice.DeviceScale * 0.8f / ScreenFontScale();
    return size;
}

// Text centred on x with its top at y.
void TextAt(DrawContext& dc, int x, int y, const std::string& text, bool glyphs)
{
    dc.SetTextAlign(taCenter | taTop);
    dc.TextOut(QPoint(x, y),
               glyphs ? TheGlyphMap().ToDrawable(text) : QString::fromStdString(text));
}

std::string ScaleLabel(int value)
{
    return std::to_string(value) + TheGlyphSet->Degree();
}

// Has to run before the font guard and the label helpers, which dereference these two globals.
void Prepare()
{
    if (!TheFontManager)
        CreateFontManager();
    if (!TheGlyphSet)
        CreateGlyphSet();
}

// The selected points of column 1 on one side of the vertical strip
// (side -1 south or negative, +1 north or positive), by size, in order.
std::vector<StripEntry> SideEntries(const CalcChartSlot& chart, int kind, int side, float modulus)
{
    std::vector<StripEntry> entries;
    for (int p = 1; p <= PointCount && p <= kMaxPoints; ++p) {
        if (!ReportPointSelection.Selected(p, 1))
            continue;
        auto v = static_cast<float>(kind == 68 ? chart.Declination[At(p)] : chart.Latitude[At(p)]);
        // Exactly 0 belongs to neither side. The negated comparisons also drop a value that is not
        // a number.
        if (side < 0 ? !(v < 0) : !(v > 0))
            continue;
        // A point beyond the scale sits just above its top.
        if (std::fabs(v) > modulus)
            v = std::copysign(modulus * 1.005f, v);
        // Both sides share one upward scale, so the sign is taken off: 12 south, held as -12,
        // becomes 12.
        const float value = static_cast<float>(side) * v;
        entries.push_back({p, value, value});
    }
    SortByValue(entries);
    return entries;
}

} // namespace

void DrawDeclinationLatitudeStrip(DrawContext& dc, int slot, const PageObject& object,
                                  const DeviceBox& box, int kind)
{
    const float m = ObjectModulus(object.Modulus);
    LeaveReportModulus(m);
    if (slot < 1 || slot > kChartSlots)
        return;
    Prepare();
    // Stays in force to the end of the function, because SideEntries reads the selection late in
    // the drawing.
    const OppositePointsExcluded opposites(true);
    const DrawStateGuard state(dc);
    const FontResetGuard fonts(*TheFontManager);
    const CalcChartSlot& chart = ChartSlot(slot);

    const int w = box.Width();
    const int h = box.Height();
    const int y1 = Px(box.Top + 0.03 * h);
    const int y0 = Px(box.Bottom - 0.03 * h);
    // Negative in a box of normal height, since pixels count downwards and the scale upwards. In a
    // box from 0 to 1000, y0 is 970 and `s` is -940, so 15 on a modulus of 30 lands at 970 - 470 =
    // 500.
    const int s = y1 - y0;
    // The axis stands right of the middle so that the scale labels, centred at 0.125 of the width,
    // have room on the left.
    const int a = Px(box.Left + 0.575 * w);
    const int longHalf = Px(0.05 * w);
    const int shortHalf = Px(0.025 * w);
    const int arm = Px(0.4 * w);
    const auto at = [&](double value) { return Px(y0 + s * value / m); };

    dc.SelectPen(SolidPen(AdjustDrawColour(0), ScaledPenWidth(1)));
    dc.Line(QPoint(a + shortHalf, y0), QPoint(a + shortHalf, y1));
    dc.Line(QPoint(a - shortHalf, y0), QPoint(a - shortHalf, y1));
    dc.Line(QPoint(a - arm, y0), QPoint(a + arm, y0));

    int step = 1;
    int label = 5;
    TickSpacing(m, step, label);
    dc.SetBackMode(bkTransparent);
    const float size = StripFontSize(dc, object);
    TheFontManager->SetFont(&dc, 3, size, false, false, 0, 1.0f, "");
    const int fontHeight = TheFontManager->LastFontHeight();
    dc.SetTextColour(AdjustDrawColour(0));
    // Ticks fall on whole degrees, so a modulus with a fraction has its last possible tick at the
    // whole degree below.
    for (int v = 0; v <= static_cast<int>(m); v += step) {
        const int y = at(v);
        if (v % label == 0) {
            dc.Line(QPoint(a - longHalf, y), QPoint(a + longHalf, y));
            TextAt(dc, a - arm - longHalf, y - fontHeight / 2, ScaleLabel(v), true);
        } else {
            dc.Line(QPoint(a - shortHalf, y), QPoint(a + shortHalf, y));
        }
    }
    const bool declination = kind == 68;
    TextAt(dc, a - arm / 2, y0 + fontHeight / 4, declination ? "N" : "+ve", true);
    TextAt(dc, a + arm / 2, y0 + fontHeight / 4, declination ? "S" : "-ve", true);
    // The title stands over the scale, but never above the frame.
    const int titleTop = std::max(box.Top, Px(y1 - 1.25 * fontHeight));
    TextAt(dc, a, titleTop, declination ? "Declination" : "Latitude", true);
    if (declination) {
        // The obliquity is the greatest declination the Sun reaches, so points beyond the dotted
        // line are out of bounds. It has no meaning for latitude and is left off there.
        const int y = at(chart.Obliquity);
        dc.SelectPen(PenSpec{psDot, ScaledPenWidth(1), AdjustDrawColour(0), false});
        dc.Line(QPoint(a - shortHalf, y), QPoint(a - arm, y));
        dc.Line(QPoint(a + shortHalf, y), QPoint(a + arm, y));
        TextAt(dc, a - arm - longHalf, y - fontHeight / 2, "Ob", true);
    }

    dc.SetBackMode(bkTransparent);
    TheFontManager->SetFont(&dc, 3, size, true, false, 0, 1.0f, "");
    const int lineHeight = TheFontManager->LastFontHeight();
    const int g = lineHeight / 2;
    // Neighbouring glyphs stand a whole line apart on the scale: at 1.2 half
    // lines, as the strips first spread them, a crowd of glyphs overprinted.
    const float gap = s != 0 ? static_cast<float>(lineHeight) / static_cast<float>(-s) : 0;
    for (int side : {-1, 1}) {
        std::vector<StripEntry> entries = SideEntries(chart, kind, side, m);
        SpreadEntries(entries, m, gap);
        // Multiplying by `side` mirrors the layout: -1 moves right of the axis for south or
        // negative, +1 moves left.
        const int x1 = Px(a - 0.075 * w * side);
        const int x2 = Px(a - 0.15 * w * side);
        for (const StripEntry& e : entries) {
            const std::int32_t colour = AdjustDrawColour(PointColour(e.point));
            dc.SelectPen(SolidPen(colour, ScaledPenWidth(1)));
            const int y = at(e.value);
            const int yPlotted = at(e.plotted);
            // A level stub leaves the scale at the true value, then a slanted line runs to the
            // height that spreading gave the glyph.
            dc.Line(QPoint(a - shortHalf * side, y), QPoint(x1, y));
            dc.Line(QPoint(x1, y), QPoint(x2, yPlotted));
            dc.SetTextColour(colour);
            TextAt(dc, Px(x2 - 0.15 * w * side), yPlotted - g / 2,
                   TheGlyphSet->Point(static_cast<std::int16_t>(e.point)), true);
        }
    }
}

void DrawModulusStripObject(DrawContext& dc, int slot, const PageObject& object,
                            const DeviceBox& box)
{
    const float m = ObjectModulus(object.Modulus);
    LeaveReportModulus(m);
    if (slot < 1 || slot > kChartSlots)
        return;
    Prepare();
    // Opposite points stand at one place when the modulus divides 180.
    const OppositePointsExcluded opposites(!NotDivisorOf180(m));
    const DrawStateGuard state(dc);
    const FontResetGuard fonts(*TheFontManager);
    const CalcChartSlot& chart = ChartSlot(slot);

    std::vector<StripEntry> entries;
    for (int p = 1; p <= PointCount && p <= kMaxPoints; ++p)
        if (ReportPointSelection.Selected(p, 1)) {
            // The remainder folds the circle onto the scale: on a modulus of 45, a longitude of
            // 100 stands at 10.
            const auto position = static_cast<float>(ModReal(chart.Longitude[At(p)], m));
            entries.push_back({p, position, position});
        }
    SortByValue(entries);
    // The gap here is a fixed share of the length and does not follow the font, so 40 glyphs fill
    // the scale from end to end.
    SpreadEntries(entries, m, 0.025f);

    const int w = box.Width();
    const int h = box.Height();
    const int x0 = Px(box.Left + 0.03 * w);
    const int x1 = Px(box.Right - 0.03 * w);
    const int length = x1 - x0;
    // The line runs through the middle of the box: ticks and labels go below it, points and their
    // glyphs above.
    const int y = Px(box.Top + 0.5 * h);
    const int longTick = Px(0.2 * h);
    const int shortTick = Px(0.1 * h);
    const auto at = [&](double value) { return Px(x0 + length * (value / m)); };

    dc.SelectPen(SolidPen(AdjustDrawColour(0), ScaledPenWidth(1)));
    dc.Line(QPoint(x0, y), QPoint(x1, y));
    dc.Line(QPoint(x0, y), QPoint(x0, y - longTick));
    dc.Line(QPoint(x1, y), QPoint(x1, y - longTick));
    int step = 1;
    int label = 5;
    TickSpacing(m, step, label);
    const float size = StripFontSize(dc, object);
    dc.SetBackMode(bkTransparent);
    TheFontManager->SetFont(&dc, 3, size, false, false, 0, 1.0f, "");
    dc.SetTextColour(AdjustDrawColour(0));
    for (int v = 0; v <= static_cast<int>(m); v += step) {
        const int xv = at(v);
        if (v % label == 0) {
            dc.Line(QPoint(xv, y), QPoint(xv, y + longTick));
            TextAt(dc, xv, y + longTick, ScaleLabel(v), true);
        } else {
            dc.Line(QPoint(xv, y), QPoint(xv, y + shortTick));
        }
    }

    dc.SetBackMode(bkTransparent);
    TheFontManager->SetFont(&dc, 3, size, true, false, 0, 1.0f, "");
    const int fontHeight = TheFontManager->LastFontHeight();
    const int y2 = Px(y - 0.075 * h);
    const int y3 = Px(y - 0.15 * h);
    for (const StripEntry& e : entries) {
        const std::int32_t colour = AdjustDrawColour(PointColour(e.point));
        dc.SelectPen(SolidPen(colour, ScaledPenWidth(1)));
        const int xt = at(e.value);
        const int xp = at(e.plotted);
        dc.Line(QPoint(xt, y), QPoint(xt, y2));
        dc.Line(QPoint(xt, y2), QPoint(xp, y3));
        dc.SetTextColour(colour);
        // Text hangs from its top, so starting one font height above y3 sets the foot of the glyph
        // at the end of its line.
        TextAt(dc, xp, y3 - fontHeight, TheGlyphSet->Point(static_cast<std::int16_t>(e.point)),
               true);
    }
}

} // namespace zn
