// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/chart_data_tables.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/aspects/aspect_finding.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/chart_list_text.h"
#include "calc/chartlist/slot_value_text.h"
#include "calc/dynamic/void_of_course.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/settings/page_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/chart_type_names.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_class.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_class.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/table_parts.h"

namespace zn {

namespace {

// Fills the page objects that describe a chart in words: its details, name, placement and comment,
// a legend of the signs, and a list of horary considerations. Most drawing methods set up page
// tables through shared table calls and then add cells by row and column, while the comment is
// drawn straight into its box. The detail lines are first composed as a fixed array of text and
// then dealt out to a grid. The chart is read from its slot, and a slot out of range leaves out
// the chart's own text.
template <size_t N> std::string NameAt(const std::array<std::string, N>& names, int index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? names[static_cast<size_t>(index)]
                                                        : std::string();
}

// Creates the font manager on first use. Callers that go on to use TheFontManager directly rely on
// this having run.
std::int16_t TextFont()
{
    if (!TheFontManager)
        CreateFontManager();
    return TheFontManager->CatalogFont("", kTableFontSize, false, false);
}

// Lines of date, time and house system by the last heading line used.
struct DetailLines {
    // Line numbers within the array of ChartDescriptionLines, where 1 to 4, 5 to 8 and 9 to 12
    // become the three columns of the details box.
    int date, time, houses;
};
DetailLines DetailLinesAfter(int e)
{
    if (e <= 2)
        return {3, 4, 7};
    if (e == 3)
        return {4, 8, 7};
    return {6, 7, 8};
}

} // namespace

std::string PlaceWithCountry(const std::string& place, const std::string& country)
{
    const std::string p = StripAtNull(place);
    const std::string c = StripAtNull(country);
    // The 2 stands for the comma and blank. "Adelaide" and "Australia" make 8 + 9 + 2 = 19 and are
    // joined; a total of exactly 24 is still joined. A long place by itself is not shortened.
    if (c.empty() || p.size() + c.size() + 2 > 24)
        return p;
    return p + ", " + c;
}

std::array<std::string, 13> ChartDescriptionLines(int slot, const std::string& dateFormat)
{
    std::array<std::string, 13> lines;
    const CalcChartSlot& chart = ChartSlot(slot);
    const ChartRecord& r = chart.Chart;
    lines[1] = ChartSlotTitle(slot);
    const std::string sub = ChartSlotSubtitle(slot);
    size_t b = 1;
    // A second name equal to the first is dropped, and the type line moves up. From here b is the
    // last line used by names.
    if (!sub.empty() && sub != lines[1]) {
        lines[2] = sub;
        b = 2;
    }
    lines[b + 1] = TrimBlanks(ChartTypeDescription(r));
    std::string f;
    if (IsConverseChart(slot))
        f += "Conv. ";
    if (IsPrecessionCorrected(slot))
        f += "Prec.";
    // Here e is the last heading line, one further down when there are converse or precession
    // marks. It runs from 2 to 4, the cases DetailLinesAfter tells apart.
    size_t e = b + 1;
    if (!f.empty()) {
        lines[b + 2] = f;
        e = b + 2;
    }
    const DetailLines at = DetailLinesAfter(static_cast<int>(e));
    const ChartDetails& d = r.Details;
    lines[static_cast<size_t>(at.date)] =
        FormatDateByPattern(d.DateTime, d.CalendarStyle, dateFormat);
    std::string time = TimeRecordText(d.DateTime);
    // Return charts carry their plus or minus time behind the clock time. Its trailing blanks are
    // cut so that the zone follows after a single blank.
    if (r.ChartClass == ChartClassReturn) {
        std::string span = PlusMinusTimeText(slot);
        while (!span.empty() && span.back() == ' ')
            span.pop_back();
        time += "  " + span;
    }
    lines[static_cast<size_t>(at.time)] = time + " " + TimeZoneRecordText(d.Zone);
    lines[static_cast<size_t>(at.houses)] = NameAt(HouseSystemNames, r.HouseSystem);
    lines[9] = PlaceWithCountry(d.Place, d.Country);
    lines[10] = LatitudeText(d.Latitude) + "  " + LongitudeText(d.Longitude);
    lines[11] = NameAt(CoordinateSystemNames, r.Coordinates) + ", " + NameAt(ZodiacNames, r.Zodiac);
    // There is one line for both facts, and the parallax goes first: a chart with Moon parallax
    // does not show which node it uses.
    if (chart.MoonParallax != 0)
        lines[12] = "Parallax Moon";
    else
        lines[12] = chart.NodeType != 0 ? "True Node" : "Mean Node";
    return lines;
}

void DrawChartDataTable(int slot, const PageClass& page, const PageObject& object,
                        const PageSettings& settings)
{
    const int type = object.POClass() ? object.POClass()->ObjectType : 0;
    std::int16_t table = 0;
    // The second argument of each column is its right edge as a part of the table width, so the
    // values rise to 1.0 and the three columns are about equally wide.
    if (type == 11) {
        table = AddPageTable(3);
        SetTableColumn(table, 1, 0.333f, 0, 0);
        SetTableColumn(table, 2, 0.667f, 2, 0);
        SetTableColumn(table, 3, 1.0f, 1, 0);
    } else {
        table = AddPageTable(1);
        SetTableColumn(table, 1, 1.0f, 0, 0);
    }
    const std::int16_t font = TextFont();
    // The placement text comes from the page and the object's chart number, not from the slot, so
    // it is written before the slot is checked.
    if (type == 13) {
        const std::string text =
            TrimBlanks(StripAtNull(page.ChartPlacementDesc(object.ChartNum(1))));
        AddTableCell(table, 1, 1, text, font, 0, false);
        return;
    }
    if (slot < 1 || slot > kChartSlots)
        return;
    const std::array<std::string, 13> lines =
        ChartDescriptionLines(slot, settings.CaptionDateFormat);
    AddTableCell(table, 1, 1, lines[1], font, 0, false);
    // The name alone is enough for the one-column table; the other lines need the three columns
    // set up for type 11.
    if (type != 11)
        return;
    for (int i = 2; i <= 12; ++i)
        AddTableCell(table, static_cast<std::int16_t>((i - 1) % 4 + 1),
                     static_cast<std::int16_t>((i - 1) / 4 + 1), lines[static_cast<size_t>(i)],
                     font, 0, false);
}

void DrawChartCommentObject(int slot, DrawContext& dc, const PageObject& object, DeviceBox box)
{
    box = {box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1};
    if (slot < 1 || slot > kChartSlots)
        return;
    const std::string comment = ChartSlotComment(slot);
    if (!TheFontManager)
        CreateFontManager();
    FontManager& fonts = *TheFontManager;
    std::int16_t font = TextFont();
    // Lines per block: blocks below 1 count as 1, no lines as 1.
    const double lines = std::max<double>(1.0, static_cast<double>(object.TextLines) /
                                                   std::max<int>(1, object.HorzBlocks));
    const double h = box.Bottom - box.Top;
    // The font takes 80 percent of the line height, leaving the rest as spacing. A box 100 high
    // with 10 text lines over 2 blocks has 5 lines of 20, so the font is 16 pixels, or size 8 at a
    // page scale of 2.
    const int p = RoundEven(h / lines * 0.8);
    const float scale =
        CurrentPageDevice.PageFontScale > 0 ? CurrentPageDevice.PageFontScale : 1.0f;
    const float size = static_cast<float>(p) / scale;
    // The usual table font is kept while the computed size is within a tenth of it; another font
    // is catalogued only beyond that.
    if (std::fabs(1.0f - size / kTableFontSize) > 0.1f)
        font = fonts.CatalogFont("", size, false, false);
    const DrawStateGuard state(dc);
    dc.SetTextAlign(taLeft | taTop);
    // The handle is prepared before the font is selected and released under the same font number
    // at the end. An early return added in between would skip the release.
    fonts.PrepareHandle(dc.Traits().ScreenFonts, font);
    dc.SelectFont(fonts.Catalog(font).Request());
    dc.SetTextColour(AdjustDrawColour(0));
    dc.SetBackMode(bkTransparent);
    if (!comment.empty())
        dc.DrawWrappedText(box, QString::fromStdString(comment), taLeft);
    fonts.ReleaseHandle(font);
}

void DrawSignLegendTable(int /*slot*/, const PageObject& object)
{
    const auto blocks = static_cast<std::int16_t>(std::max<int>(1, object.HorzBlocks));
    std::vector<float> widths{0, 4, 12};
    std::vector<std::int16_t> alignments{0, 2, 0}, separators{0, 1, 2}, kinds{0, 1, 2};
    RepeatTableColumns(2, blocks, widths, alignments, separators, kinds);
    NormaliseColumnWidths(2, blocks, widths);
    const auto columns = static_cast<std::int16_t>(2 * blocks);
    const std::int16_t head = AddPageTable(columns);
    for (std::int16_t c = 1; c <= columns; ++c)
        SetTableColumn(head, c, widths[static_cast<size_t>(c)], 2,
                       separators[static_cast<size_t>(c)]);
    // The body starts as a copy of the heading table, so both have the same column edges; only the
    // name columns are then given another alignment.
    const std::int16_t body = CopyPageTable(head);
    for (std::int16_t c = 2; c <= columns; c += 2)
        SetTableColumn(body, c, widths[static_cast<size_t>(c)], 0,
                       separators[static_cast<size_t>(c)]);
    const std::int16_t text = TextFont();
    for (std::int16_t c = 1; c <= columns; ++c)
        AddTableCell(head, 1, c, c % 2 == 1 ? "Sg" : "Name", text, 0, false);
    SetTableRowStyle(1, 1);
    // Twelve signs divided by the blocks, rounded up: 5 blocks give floor(2.39) + 1 = 3 rows, 3
    // blocks give floor(3.99) + 1 = 4. The limit is one higher because row 1 holds the headings.
    const int rows = static_cast<int>(std::floor(12.0 / blocks - 0.01)) + 1;
    BlockRowLimit() = static_cast<std::int16_t>(rows + 1);
    const std::int16_t glyph =
        TheFontManager->CatalogFont(TheFontManager->StdTTFont(), kTableFontSize, true, false);
    if (!TheGlyphSet)
        CreateGlyphSet();
    int row = 1;
    int block = 0;
    for (std::int16_t s = 1; s <= 12; ++s) {
        ++row;
        if (row > BlockRowLimit()) {
            row = 2;
            ++block;
        }
        const std::int32_t colour = SignColours[static_cast<size_t>(s)];
        AddTableCell(body, static_cast<std::int16_t>(row), static_cast<std::int16_t>(2 * block + 1),
                     TheGlyphSet->Sign(s), glyph, colour, false);
        AddTableCell(body, static_cast<std::int16_t>(row), static_cast<std::int16_t>(2 * block + 2),
                     TrimBlanks(SignNames[static_cast<size_t>(s)]) + " ", text, colour, false);
    }
}

void DrawConsiderationsTable(int slot, int chartsOnPage, const PageObject& object,
                             const PageSettings& settings)
{
    const std::int16_t head = AddPageTable(1);
    SetTableColumn(head, 1, 1.0f, 2, 0);
    const std::int16_t body = AddPageTable(1);
    SetTableColumn(body, 1, 1.0f, 0, 0);
    const std::int16_t font = TextFont();
    AddTableCell(head, 1, 1,
                 ChartNumberedHeading("CONSIDERATIONS", "", slot, 0, chartsOnPage, object), font, 0,
                 false);
    if (slot < 1 || slot > kChartSlots)
        return;
    const CalcChartSlot& chart = ChartSlot(slot);
    std::int16_t row = 1;
    // Raises the row before writing, so the first line goes to row 2 under the heading and
    // considerations that do not apply leave no gaps.
    auto line = [&](const std::string& text) {
        AddTableCell(body, ++row, 1, text, font, 0, false);
    };
    constexpr int kMoon = 1, kSaturn = 9, kAscendant = 22;
    // Degrees within the sign: an Ascendant at 62 stands at 2 and is reported, while exactly 3 or
    // 27 is not.
    const auto ascendant = static_cast<float>(ModReal(chart.Longitude[kAscendant], 30));
    if (ascendant < 3 || ascendant > 27)
        line(PointAbbreviations[kAscendant] + " near sign boundary");
    // Combined charts are not tested for a void Moon. For the others the line needs both a
    // finished search and a positive answer.
    if (chart.Chart.ChartClass != ChartClassCombined) {
        bool isVoid = false;
        const VoidOfCourseStatus status =
            IsMoonVoidOfCourse(slot, settings.VoidOfCourseType, settings.calc, isVoid);
        if (status == VoidOfCourseStatus::Found && isVoid)
            line(PointNames[kMoon] + " void of course");
    }
    // The zone runs from 195 degrees up to but not including 225: a Moon at 200 gives 5 and is
    // reported, one at 225 gives 30 and is not.
    if (ModReal(chart.Longitude[kMoon] - 195, 360) < 30)
        line(PointNames[kMoon] + " in via combusta");
    if (ModReal(chart.Longitude[kAscendant] - 195, 360) < 30)
        line(PointAbbreviations[kAscendant] + " in via combusta");
    std::int16_t aspect = 0;
    float orb = 0;
    bool applying = false;
    // The chart class picks the orb column, and classes above 18 share the entry of 18 so that the
    // index stays within the table.
    const int column = OrbColumnOfClass[std::min<size_t>(chart.Chart.ChartClass, 18)];
    GetChartAspect(slot, slot, kAscendant, kSaturn, aspect, column, false, orb, applying);
    // Saturn opposite the Ascendant is Saturn on the Descendant. The house is looked at only when
    // that aspect is absent, so at most one Saturn line appears.
    if (aspect == 2)
        line(PointNames[kSaturn] + " conjunct Dsc");
    else if (chart.PointHouse[kSaturn] == 7)
        line(PointNames[kSaturn] + " in 7th House");
    // Written for any valid slot, so the list is never empty there. A speed equal to the limit
    // counts as fast.
    line(PointNames[kMoon] + " is " +
         (chart.LongitudeSpeed[kMoon] >= kFastMoonSpeed ? "Fast" : "Slow"));
}

} // namespace zn
