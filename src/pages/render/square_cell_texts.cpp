// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/render/square_cell_texts.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"

namespace zn {

namespace {

constexpr int kRetrogradeColour = 13;

std::string TwoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Writes glyph-font text centred on x with its top at y.
void Write(DrawContext& dc, float x, float y, const std::string& glyphs)
{
    dc.TextOut({RoundEven(x), RoundEven(y)}, TheGlyphMap().ToDrawable(glyphs));
}

FontManager& Fonts()
{
    if (!TheFontManager)
        CreateFontManager();
    if (!TheGlyphSet)
        CreateGlyphSet();
    return *TheFontManager;
}

bool On(std::int16_t flag)
{
    return flag != 0;
}

// One text of a point's row: centred on x, in its font and colour.
struct RowText {
    float x = 0;
    float size = 0;
    bool bold = false, italic = false;
    std::string glyphs;
    DrawColour colour = 0;
    float width = 0;
};

// The texts of a row moved apart where their widths make them meet: each
// at least `gap` right of the one before it (a wide glyph, "AC" or "MC",
// would run into the degrees), the row then moved back left by half of what
// it grew, so that it stays centred where the design's columns put it, and
// into the cell's span from `left` to `right` where it had run out of it.
// False when the row had to be moved into the span.
bool PackRow(std::vector<RowText>& row, float gap, float left, float right)
{
    std::stable_sort(row.begin(), row.end(),
                     [](const RowText& a, const RowText& b) { return a.x < b.x; });
    if (row.size() < 2)
        return true;
    const float lastRight = row.back().x + row.back().width / 2;
    for (size_t i = 1; i < row.size(); ++i) {
        const float least = row[i - 1].x + row[i - 1].width / 2 + gap + row[i].width / 2;
        row[i].x = std::max(row[i].x, least);
    }
    const float growth = (row.back().x + row.back().width / 2) - lastRight;
    float shift = -growth / 2;
    const float packedLeft = row.front().x - row.front().width / 2 + shift;
    const float packedRight = row.back().x + row.back().width / 2 + shift;
    const bool inside = packedLeft >= left && packedRight <= right;
    if (packedRight > right)
        shift -= packedRight - right;
    else if (packedLeft < left)
        shift += std::min(left - packedLeft, right - packedRight);
    for (RowText& text : row)
        text.x += shift;
    return inside;
}

// The point glyph size of a cell with more points than rows: its share g of
// the design's size, but never under 9 pixels at 96 dpi (the rows, closer
// together, still leave a glyph of that size room), nor over the design's.
float CrowdedGlyphSize(DrawContext& dc, FontManager& fonts, const WheelPointRingDesign& ring,
                       float g, bool bold)
{
    float size = g * ring.GlyphFontSize;
    if (g >= 1)
        return size;
    const FontResetGuard reset(fonts);
    // In the device's own pixels; the manager reports 1.1 times the pixel
    // height it asked for.
    const int dpi = std::max(1, dc.Caps().PixelsPerInchY);
    const int least = RoundEven(1.1 * 9.0 * dpi / 96.0);
    for (int step = 0; step < 40 && size < ring.GlyphFontSize; ++step) {
        fonts.SetFont(&dc, 3, size, bold, On(ring.GlyphItalic), 0, 1, "");
        if (fonts.LastFontHeight() >= least)
            break;
        size = std::min(ring.GlyphFontSize, size * 1.05f);
    }
    return size;
}

} // namespace

int SquareChartPoints::CountOf(int cellKey) const
{
    return static_cast<int>(std::count_if(displayed.begin(), displayed.end(),
                                          [&](int p) { return key[At(p)] == cellKey; }));
}

void DrawSquareCuspLabel(DrawContext& dc, const WheelDesignRecord& design, int house, int l, int m,
                         int e, int f, int slot)
{
    const WheelCuspTextDesign& band = design.CuspTexts[WheelDesignRecord::Band(1, 1)];
    if (band.InnerCircle == 0 || band.OuterCircle == 0 || house < 1 || house > 12)
        return;
    FontManager& fonts = Fonts();
    const DrawStateGuard state(dc);
    const FontResetGuard reset(fonts);
    dc.SetTextAlign(taCenter | taTop);
    dc.SetBackMode(bkTransparent);
    int sign = 0, degree = 0, minute = 0;
    SplitZodiacPosition(ChartSlot(slot).Cusps[At(house)], sign, degree, minute);
    float degreeAt = 0.55f, minuteAt = 0.45f, raise = 0;
    if (On(band.SignText)) {
        const std::string glyph = TheGlyphSet->Sign(static_cast<std::int16_t>(sign)).substr(0, 1);
        fonts.SetFont(&dc, 3, band.SignFontSize, On(band.SignBold), On(band.SignItalic), 0, 1,
                      glyph);
        raise = 2.0f * static_cast<float>(RoundEven(fonts.LastFontHeight() / 2.0));
        dc.SetTextColour(AdjustDrawColour(SignColours[At(sign)]));
        Write(dc, (static_cast<float>(l) + static_cast<float>(e)) / 2,
              (static_cast<float>(m) + static_cast<float>(f)) / 2 - raise, glyph);
        degreeAt = 0.4f;
        minuteAt = 0.6f;
    }
    dc.SetTextColour(AdjustDrawColour(kBlack));
    // A line running leftwards is walked from its other end, so the degrees
    // stay left of the minutes.
    if (e < l) {
        degreeAt = 1 - degreeAt;
        minuteAt = 1 - minuteAt;
    }
    const auto along = [&](float share, const std::string& text) {
        Write(dc, static_cast<float>(l) + static_cast<float>(e - l) * share,
              static_cast<float>(m) + static_cast<float>(f - m) * share - raise, text);
    };
    if (On(band.ShowDegrees)) {
        fonts.SetFont(&dc, 3, band.DegreeFontSize, On(band.DegreeBold), false, 0, 1, "00");
        along(degreeAt, TwoDigits(degree) + TheGlyphSet->Degree());
    }
    if (On(band.ShowMinutes)) {
        fonts.SetFont(&dc, 3, band.DegreeFontSize, On(band.DegreeBold), false, 0, 1, "00");
        along(minuteAt, TwoDigits(minute) + TheGlyphSet->Minute());
    }
}

SquarePointArea SquarePointAreaOf(int shape)
{
    static const SquarePointArea kAreas[] = {
        {0.4f, 1.0f, 0.3f, 0.7f, 6},    {0.0f, 0.6f, 0.3f, 0.7f, 6},
        {0.33f, 0.66f, 0.25f, 1.0f, 5}, {0.33f, 0.66f, 0.0f, 0.75f, 5},
        {0.25f, 0.75f, 0.2f, 0.8f, 6},  {0.05f, 0.55f, 0.0f, 0.5f, 6},
        {0.5f, 1.0f, 0.5f, 1.0f, 6},    {0.05f, 0.55f, 0.5f, 1.0f, 6},
        {0.5f, 1.0f, 0.0f, 0.5f, 6},    {0.2f, 0.9f, 0.1f, 0.9f, 4}};
    return kAreas[std::clamp(shape, 1, 10) - 1];
}

void DrawSquareCellPoints(DrawContext& dc, const WheelDesignRecord& design, int key, int shape,
                          int l, int m, int e, int f, int n, int slot,
                          const SquareChartPoints& points, bool reverse)
{
    if (n <= 0)
        return;
    const WheelPointRingDesign& ring = design.PlanetRing[0];
    const SquarePointArea area = SquarePointAreaOf(shape);
    const float g = n > area.Rows ? static_cast<float>(area.Rows) / static_cast<float>(n) : 1.0f;
    const float q = 1.0f / static_cast<float>(std::max(n, area.Rows));
    const float c = static_cast<float>(n + 1) / 2;
    FontManager& fonts = Fonts();
    const DrawStateGuard state(dc);
    const FontResetGuard reset(fonts);
    dc.SetTextAlign(taCenter | taTop);
    dc.SetBackMode(bkTransparent);
    const CalcChartSlot& chart = ChartSlot(slot);
    const float x0 = static_cast<float>(l) + static_cast<float>(e - l) * area.X0;
    const float x1 = static_cast<float>(l) + static_cast<float>(e - l) * area.X1;
    const auto column = [&](float u) { return x0 + (1 - u) * (x1 - x0); };
    const bool boldGlyphs = dc.Traits().BoldGlyphs && On(ring.GlyphBold);
    const float glyphSize = CrowdedGlyphSize(dc, fonts, ring, g, boldGlyphs);
    const bool retrogradeColumn = ring.Position[4] != 0;
    const int count = static_cast<int>(points.displayed.size());
    int k = 0;
    for (int i = 0; i < count; ++i) {
        const int p = points.displayed[At(reverse ? count - 1 - i : i)];
        if (points.key[At(p)] != key)
            continue;
        ++k;
        int sign = 0, degree = 0, minute = 0;
        SplitZodiacPosition(chart.Longitude[At(p)], sign, degree, minute);
        const float t = (static_cast<float>(k) - c) * q + 0.5f;
        const float y =
            static_cast<float>(m) + static_cast<float>(f - m) * ((area.Y1 - area.Y0) * t + area.Y0);
        // The row's texts at their columns, left to right as the columns
        // stand; measured in their fonts, then packed (see PackRow).
        std::vector<RowText> row;
        const auto put = [&](float u, float size, bool bold, bool italic, const std::string& text,
                             DrawColour colour) {
            row.push_back({column(u), size, bold, italic, text, colour});
        };
        const std::string glyph = TheGlyphSet->Point(static_cast<std::int16_t>(p)).substr(0, 1);
        put(ring.Position[0], glyphSize, boldGlyphs, On(ring.GlyphItalic), glyph,
            AdjustDrawColour(PointColours[At(p)]));
        const bool retrograde = chart.Retrograde[At(p)] != 0;
        const DrawColour figures = retrograde && !retrogradeColumn
                                       ? AdjustDrawColour(SignColours[kRetrogradeColour])
                                       : AdjustDrawColour(kBlack);
        if (ring.Position[2] != 0)
            put(ring.Position[2], ring.SignFontSize, false, false,
                TheGlyphSet->Sign(static_cast<std::int16_t>(sign)).substr(0, 1),
                AdjustDrawColour(SignColours[At(sign)]));
        if (ring.Position[1] != 0)
            put(ring.Position[1], ring.DegreeFontSize, On(ring.DegreeBold), false,
                TwoDigits(degree) + TheGlyphSet->Degree(), figures);
        if (ring.Position[3] != 0)
            put(ring.Position[3], ring.MinuteFontSize, false, false,
                TwoDigits(minute) + TheGlyphSet->Minute(), figures);
        if (retrogradeColumn && retrograde)
            put(ring.Position[4], ring.MinuteFontSize, false, false,
                TheGlyphSet->Retrograde().substr(0, 1),
                AdjustDrawColour(SignColours[kRetrogradeColour]));
        // Without a mark column the colour alone says retrograde, which a
        // reader who cannot tell the colours apart misses: a row with room
        // for it still writes the mark, just after the minutes. A crowded
        // cell's rows, or a row that would have to move to hold it, keep the
        // colour alone.
        const bool markAfterMinutes =
            !retrogradeColumn && retrograde && ring.Position[3] != 0 && n <= area.Rows;
        if (markAfterMinutes)
            put(ring.Position[3], ring.MinuteFontSize, false, false,
                TheGlyphSet->Retrograde().substr(0, 1),
                AdjustDrawColour(SignColours[kRetrogradeColour]));
        for (RowText& text : row) {
            fonts.SetFont(&dc, 3, text.size, text.bold, text.italic, 0, 1, text.glyphs);
            text.width = dc.TextExtent(TheGlyphMap().ToDrawable(text.glyphs)).width();
        }
        const float unit = static_cast<float>(dc.Caps().PixelsPerInchX) / 96.0f;
        const float left = static_cast<float>(l) + 2 * unit;
        const float right = static_cast<float>(e) - 2 * unit;
        std::vector<RowText> packed = row;
        if (!PackRow(packed, 2 * unit, left, right) && markAfterMinutes) {
            row.pop_back();
            packed = row;
            PackRow(packed, 2 * unit, left, right);
        }
        row = std::move(packed);
        for (const RowText& text : row) {
            fonts.SetFont(&dc, 3, text.size, text.bold, text.italic, 0, 1, text.glyphs);
            const float hh = static_cast<float>(RoundEven(fonts.LastFontHeight() / 2.0));
            dc.SetTextColour(text.colour);
            Write(dc, text.x, y - hh, text.glyphs);
        }
    }
}

} // namespace zn
