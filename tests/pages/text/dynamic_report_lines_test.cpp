// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_data.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/text/regional_settings.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/draw_context.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/text/dynamic_report_lines.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// 2024-03-21 13:05:09 UT: 14:05:09 CET.
constexpr double kEventDay = 2460391.0 + (1 + 5 / 60.0 + 9.4 / 3600) / 24;

// One TextOut call cut down to what the tests compare: its left edge, its text and its colour
// after ResolveColour.
struct Cell {
    int x = 0;
    std::string text;
    std::int32_t colour = 0;
};

// Holds one natal chart, one request and a report with a few numbered points. Each test stores
// events by those numbers and then either reads the line as text or records what is drawn. The
// report points at DynamicState, so a test can change a switch, a zone or a request there and see
// it in the next line drawn.
class DynamicLinesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetProgramState();
        FolderPaths[fpPointsColors] = MakeTempFolder("colours");
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        WriteFileBytes(FolderPaths[fpPointsColors] + "AstGlyphs2.dat", "");
        InitVocabulary();
        InitBuiltinTables();
        // Thirteen different values, 0x10 to 0xD0, so a colour taken from the wrong slot shows.
        // Slot 13 lies beyond the twelve signs and is the one the tests expect for retrograde
        // cells.
        for (int s = 1; s <= 13; ++s)
            SignColours[static_cast<std::size_t>(s)] = 0x10 * s;
        // A different grey for each point, which lets the colour alone tell the Sun's pieces from
        // the Moon's.
        for (int p = 0; p <= 12; ++p)
            PointColours[static_cast<std::size_t>(p)] = 0x010101 * p;
        MakeStandardAspectSet(CurrentAspectSet);
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();

        // The radix chart: id 5 in slot 3, a natal chart born 33.5 years
        // before the event.
        CalcChartSlot& radix = ChartSlot(3);
        // The id differs from the slot number, so code that took one for the other would not find
        // this chart.
        radix.ChartId = 5;
        radix.Chart.ChartClass = ChartClassNatal;
        radix.DeltaT = 0.02;
        // The stored day is in ephemeris time, so DeltaT, given in hours, is added as 0.02 / 24 of
        // a day. Taken off again it leaves exactly 33.5 tropical years before the event, which the
        // age column shows as 33.500.
        radix.EphemerisJulianDay = kEventDay - 33.5 * kDynamicTropicalYear + 0.02 / 24;
        DynamicRequestListEntry entry;
        entry.RadixChartId = 5;
        entry.RadixChartName = "Anna";
        entry.PosChartId = 5;
        entry.PosChartName = "Anna";
        entry.Request.ProgressionMethod = 1;
        entry.Request.DirectionMethod = 1;
        // The tests reach this entry as RequestList[1].
        DynamicState.RequestList.push_back(entry);
        // The offset counts negative to the east: -1 turns 13:05:09 UT into 14:05:09, and the -2
        // used for EET in a later test gives 15:05:09.
        DynamicState.DynamicReportZone.Zone = MakeZoneRecord(-1, "CET");
        DynamicState.DynGlyphsOn = 0;
        DynamicState.DynColorsOn = -1;
        // Over the program's settings, as the program's reports are made.
        report.Settings = &DynamicState;

        // StoreTransits names points by their number in these lists, not by their point code. The
        // moving points are 1 the Sun, 2 the Sun/Moon midpoint and 3 the fixed degree; the radix
        // points are 1 the Moon and 2 Mars. Adding a point in between would shift what the stored
        // events mean.
        DynamicPointSet& set = report.PointSet();
        set.AddDynamicUserPoint(dpkChartPoint, ptSun, 0, 0, 0, 0, 0, "", "", "");
        set.AddDynamicUserPoint(dpkMidpoint, ptSun, ptMoon, 0, 0, 0, 0, "", "", "");
        set.AddDynamicUserPoint(dpkFixedDegree, 0, 0, 15, 0, 0, 0, "15 Ar", "15Ar", "f1");
        set.AddRadixUserPoint(dpkChartPoint, ptMoon, 0, 0, 0, 0, 0, "", "", "");
        set.AddRadixUserPoint(dpkChartPoint, ptMars, 0, 0, 0, 0, 0, "", "", "");
    }

    // Sun square the retrograde radix Moon, exact, houses 5 and 8.
    void StoreSquare()
    {
        report.SetWriteTime(true);
        // The flag after each position marks it retrograde: 123.5 is shown with D and the second
        // position with R. The second one is stored as -33.25, yet as a longitude it is shown as
        // 33.25, without its sign.
        report.StoreTransits(1, 4, 1, "X", 123.5, false, true, -33.25, true, true, 5, 8, kEventDay,
                             detTransitToRadix);
    }

    // Every kind 0..23 once, 40 report units apart from 10.
    static DynamicColumnLayout AllKinds()
    {
        DynamicColumnLayout layout;
        layout.Count = 24;
        // Entry 25 is no cell of its own. Its Left, 10 + 40 * 24 = 970, is the right edge of
        // column 24, which starts at 930; a layout needs one such entry after its last column.
        for (int i = 1; i <= 25; ++i) {
            layout.Columns[static_cast<std::size_t>(i)].Kind = (i - 1) % 24;
            layout.Columns[static_cast<std::size_t>(i)].Left =
                static_cast<float>(10 + 40 * (i - 1));
        }
        return layout;
    }

    // The texts drawn, in order, with where and in what colour.
    static std::vector<Cell> Cells(const RecordingDrawContext& dc)
    {
        std::vector<Cell> cells;
        // Only text calls are kept, in drawing order. Colours are resolved here so that they can
        // be compared with expected values resolved the same way.
        for (const DrawCall& call : dc.CallsNamed("TextOut"))
            cells.push_back({call.Points[0].x(), call.Text.toStdString(),
                             ResolveColour(call.State.TextColour)});
        return cells;
    }

    // Gets the line as text with an empty target, so no draw context is needed for the text kinds.
    std::string Line(int kind, const DynamicColumnLayout& columns, int event = 1)
    {
        // Starts with other text so that a line which should be empty proves that the call clears
        // the string rather than adding to it.
        std::string text = "not emptied";
        DrawDynamicReport(report, kind, {}, 0, event, text, columns, false);
        return text;
    }

    // As a member it is made before SetUp and destroyed after TearDown, so it spans the whole
    // test, including every date and number formatted in it.
    ScopedRegionalSettings regional{false, true};
    DynamicReportClass report;
};

TEST_F(DynamicLinesTest, TheTwentyFourCellKindsOnTheScreen)
{
    StoreSquare();
    RecordingDrawContext dc;
    // The line is drawn from the context's current position, so this is where its top starts; the
    // last check below wants the position to have moved down from 40.
    dc.MoveTo(QPoint(0, 40));
    std::string text;
    DynamicLineTarget target;
    target.Context = &dc;
    target.BoxWidth = 1000;
    DrawDynamicReport(report, dldDrawn, target, 0, 1, text, AllKinds(), false);
    // A drawn line goes to the context only and leaves the string empty.
    EXPECT_TRUE(text.empty());

    AspectRecord square;
    GetAspectRecord(4, square);
    const std::int32_t sun = PointColours[ptSun], moon = PointColours[ptMoon];
    const std::int32_t retro = SignColours[13];
    const std::string pos1 = ZodiacDegMinText(123.5), pos2 = ZodiacDegMinText(33.25);
    auto at = [](int column) { return 10 + 40 * (column - 1); };
    // Each entry pairs a column number with its text and colour; the 0 for x is a filler, as the
    // place is worked out from the column. Columns 3 and 7 are drawn in two pieces, point and
    // house, so 24 columns make 26 entries. A new kind of cell needs an entry at its place in this
    // order.
    const std::vector<std::pair<int, Cell>> expected = {
        {1, {0, "Sun", sun}},
        {2, {0, "5", 0}},
        {3, {0, "Sun", sun}},
        {3, {0, " (5)", sun}},
        {4, {0, "Sqr", ResolveColour(square.Colour)}},
        {5, {0, "Mon", moon}},
        {6, {0, "8", 0}},
        {7, {0, "Mon", moon}},
        {7, {0, " (8)", moon}},
        {8, {0, "(X)", 0}},
        {9, {0, "Tr", 0}},
        {10, {0, "Na", 0}},
        {11, {0, "Tr-Na", 0}},
        {12, {0, "21 Mar 2024", 0}},
        {13, {0, "14:05:09", 0}},
        {14, {0, "14:05", 0}},
        {15, {0, "CET", 0}},
        {16, {0, "33.500", 0}},
        {17, {0, pos1, 0}},
        {18, {0, "D", 0}},
        {19, {0, pos1 + " D", 0}},
        {20, {0, pos2, retro}},
        {21, {0, "R", retro}},
        {22, {0, pos2 + " R", retro}},
        {23, {0, "5 Anna", 0}},
        {24, {0, "5 Anna", 0}}};
    const std::vector<Cell> cells = Cells(dc);
    ASSERT_EQ(cells.size(), expected.size()) << dc.Listing();
    // No column has number 0, so the first cell is always checked as the start of a column.
    int previousColumn = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int column = expected[i].first;
        SCOPED_TRACE("column " + std::to_string(column));
        EXPECT_EQ(cells[i].text, expected[i].second.text);
        // The drawing adjusts colours before setting them, so the plain table values go through
        // the same AdjustDrawColour before they are compared.
        EXPECT_EQ(cells[i].colour, ResolveColour(AdjustDrawColour(expected[i].second.colour)));
        // A cell starts at its column's left edge; a second piece follows the
        // first inside the column.
        if (column != previousColumn) {
            EXPECT_EQ(cells[i].x, at(column));
        } else {
            EXPECT_GT(cells[i].x, cells[i - 1].x);
            EXPECT_LT(cells[i].x, at(column + 1));
        }
        previousColumn = column;
    }
    // The line ends at the start of the next one.
    EXPECT_EQ(dc.CurrentPosition().x(), 0);
    EXPECT_GT(dc.CurrentPosition().y(), 40);
}

TEST_F(DynamicLinesTest, ClipboardLineOfTheDefaultColumns)
{
    StoreSquare();
    const std::string line = Line(dldTabbedText, DefaultDynamicColumns(false, false));
    // Eleven cells and ten tabs: the tab stands between cells and none follows the last, unlike
    // the column headers of the copied report, which end in one.
    EXPECT_EQ(line, "Sun (5)\tSqr\tMon (8)\t(X)\tTr-Na\t21 Mar 2024\t14:05:09\tCET\t33.500\t" +
                        ZodiacDegMinText(123.5) + " D\t" + ZodiacDegMinText(33.25) + " R");
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 10);
    // Kind 0 joins the cells with blanks.
    EXPECT_EQ(Line(dldText, DefaultDynamicColumns(false, false)).substr(0, 16), "Sun (5) Sqr Mon ");
}

// The line reads the settings its report is made over, never the program's
// beside them: their zone, their glyph switch unless the target asks for
// text, and their requests (a report over none has no request to show).
TEST_F(DynamicLinesTest, TheLineReadsTheSettingsOfItsReport)
{
    StoreSquare();
    const DynamicColumnLayout columns = DefaultDynamicColumns(false, false);
    const std::string asText = Line(dldTabbedText, columns);
    // A full copy, so the request and the switches are the same and only the zone can make the two
    // lines differ.
    DynamicSettings other = DynamicState;
    other.DynamicReportZone.Zone = MakeZoneRecord(-2, "EET");
    report.Settings = &other;
    // Two hours after 13:05:09 UT; DynamicState still says CET, so a line read from there would
    // show 14:05:09.
    EXPECT_NE(Line(dldTabbedText, columns).find("\t15:05:09\tEET\t"), std::string::npos);

    report.Settings = &DynamicState;
    DynamicState.DynGlyphsOn = -1;
    // The same event gives other text once glyphs are on, which makes the match with asText below
    // mean something.
    EXPECT_NE(Line(dldTabbedText, columns), asText);
    DynamicLineTarget copy;
    // Overrides the settings for this one call; DynGlyphsOn is still -1 while the line comes out
    // as text.
    copy.GlyphsOff = true;
    std::string line;
    DrawDynamicReport(report, dldTabbedText, copy, 0, 1, line, columns, true);
    EXPECT_EQ(line, asText);

    // Done last, because the fixture's report has no settings to read from here on.
    report.Settings = nullptr;
    EXPECT_THROW(Line(dldTabbedText, columns), VbError);
}

TEST_F(DynamicLinesTest, BlankAndEmptyLines)
{
    StoreSquare();
    const DynamicColumnLayout columns = DefaultDynamicColumns(false, false);
    // Stored events count from 1. Event -1 is a blank line and 0 is no line at all; as text both
    // are empty, and only the drawing position tells them apart below.
    EXPECT_EQ(Line(dldTabbedText, columns, -1), "");
    EXPECT_EQ(Line(dldTabbedText, columns, 0), "");

    RecordingDrawContext dc;
    DynamicLineTarget target;
    target.Context = &dc;
    std::string text;
    DrawDynamicReport(report, dldDrawn, target, 0, -1, text, columns, false);
    EXPECT_EQ(dc.CountOf("TextOut"), 0);
    // The blank line draws no text but still moves down by a line's height.
    const int afterBlank = dc.CurrentPosition().y();
    EXPECT_GT(afterBlank, 0);
    // Event 0 leaves the position where it was, so it takes up no room on the page.
    DrawDynamicReport(report, dldDrawn, target, 0, 0, text, columns, false);
    EXPECT_EQ(dc.CurrentPosition().y(), afterBlank);
    // Below the screen nothing is drawn.
    target.ScreenHeight = afterBlank - 1;
    // A real event this time, but the position is already one unit past the screen height. It is
    // skipped without moving down, so the position stays put for any line after it.
    DrawDynamicReport(report, dldDrawn, target, 0, 1, text, columns, false);
    EXPECT_EQ(dc.CountOf("TextOut"), 0);
    EXPECT_EQ(dc.CurrentPosition().y(), afterBlank);
}

TEST_F(DynamicLinesTest, IngressesStationsEclipsesAndParallels)
{
    const DynamicColumnLayout columns = DefaultDynamicColumns(false, false);
    report.SetWriteTime(true);
    // The Sun enters the 6th house; the Sun enters Taurus; Mars turns
    // retrograde; a solar eclipse; a parallel of declination.
    report.StoreTransits(1, 0, kHouseIngressOffset + 6, "H", 123.5, false, true, 0, false, false, 6,
                         0, kEventDay, detTransitEvent);
    // The third argument is an offset plus the sign's number instead of a point number; 2 is
    // Taurus, whose first degree is the stored position 30.
    report.StoreTransits(1, 0, kSignIngressOffset + 2, "S", 30, false, true, 0, false, false, 6, 0,
                         kEventDay, detTransitEvent);
    // Aspect -1 marks a station, and the set retrograde flag says which way the point turns.
    report.StoreTransits(1, -1, 0, "R", 200, true, true, 0, false, false, 6, 0, kEventDay,
                         detTransitEvent);
    // Aspect 1 without a second point, stored as an event, is read as a solar eclipse.
    report.StoreTransits(1, 1, 0, "O", 10, false, true, 0, false, false, 6, 0, kEventDay,
                         detTransitEvent);
    // With aspect 25, the parallel, the two positions are declinations and keep their sign. The
    // radix point is number 2, Mars.
    report.StoreTransits(1, 25, 2, "X", 12.5, false, true, -12.5, false, true, 6, 2, kEventDay,
                         detTransitToRadix);
    // Splits a line at its tabs and keeps empty cells, so an index always means the same default
    // column: 1 the aspect, 2 the second point, 3 the letter, 4 the type, 9 and 10 the positions.
    // The last cell has no tab after it and is added after the loop.
    auto cells = [&](int e) {
        std::vector<std::string> out;
        std::string line = Line(dldTabbedText, columns, e);
        std::size_t start = 0;
        for (std::size_t tab = line.find('\t'); tab != std::string::npos;
             start = tab + 1, tab = line.find('\t', start))
            out.push_back(line.substr(start, tab - start));
        out.push_back(line.substr(start));
        return out;
    };
    // The house number last used on the line: the moving point's.
    EXPECT_EQ(cells(1)[2], "Hs (6)");
    // An event has only the moving side, so the type is Tr and not a pair such as Tr-Na.
    EXPECT_EQ(cells(1)[4], "Tr");
    // A sign ingress has no second house: the sign alone.
    EXPECT_EQ(cells(2)[2], "Tau");
    EXPECT_EQ(cells(3)[1], TheGlyphSet->GlyphToText(TheGlyphSet->Retrograde()));
    EXPECT_EQ(cells(3)[3], "(R)");
    EXPECT_EQ(cells(4)[1], TheGlyphSet->GlyphToText(TheGlyphSet->SolarEclipse()));
    // The event was stored with the letter O, yet the eclipse line shows X.
    EXPECT_EQ(cells(4)[3], "(X)");
    EXPECT_EQ(cells(5)[2], "Mar (2)");
    // Signed declinations, and no D/R mark after them.
    EXPECT_EQ(cells(5)[9], "+12°30' ");
    EXPECT_EQ(cells(5)[10], "-12°30' ");

    // In glyph mode a station shows "S" and the retrograde glyph, in the
    // retrograde colour.
    DynamicState.DynGlyphsOn = -1;
    // The tests above read text, where a cell is one string. Drawn, the point and its house are
    // two calls, so the aspect is the third call, index 2.
    RecordingDrawContext dc;
    DynamicLineTarget target;
    target.Context = &dc;
    std::string text;
    DrawDynamicReport(report, dldDrawn, target, 0, 3, text, columns, false);
    const std::vector<Cell> drawn = Cells(dc);
    // The Sun's glyph and its house, then the aspect column.
    ASSERT_GE(drawn.size(), 3u);
    // The house is still written as text when glyphs are on.
    EXPECT_EQ(drawn[1].text, " (6)");
    EXPECT_EQ(drawn[2].text, "S" + TheGlyphMap().Drawn(140).toStdString());
    EXPECT_EQ(drawn[2].colour, ResolveColour(AdjustDrawColour(SignColours[13])));
    // The parallel's glyph comes from the glyph set when its record has none.
    RecordingDrawContext parallel;
    target.Context = &parallel;
    DrawDynamicReport(report, dldDrawn, target, 0, 5, text, columns, false);
    EXPECT_EQ(Cells(parallel).at(2).text,
              TheGlyphMap().ToDrawable(TheGlyphSet->Aspect(25)).toStdString());
}

TEST_F(DynamicLinesTest, MidpointsAndOtherPointKinds)
{
    DynamicColumnLayout columns;
    columns.Count = 1;
    // The only column runs from 10 to 60; the second entry just gives its right edge.
    columns.Columns[1] = {dckPoint1, dcaLeft, 10};
    columns.Columns[2] = {dckPoint1, dcaLeft, 60};
    // Points 2 and 3 of the fixture's list: the Sun/Moon midpoint and the fixed degree.
    report.StoreTransits(2, 1, 1, "X", 10, false, true, 10, false, true, 1, 1, kEventDay,
                         detTransitToRadix);
    report.StoreTransits(3, 1, 1, "X", 10, false, true, 10, false, true, 1, 1, kEventDay,
                         detTransitToRadix);
    EXPECT_EQ(Line(dldText, columns, 1), "Sun/Mon");
    // Of the two names the degree was added with, \"15 Ar\" and \"15Ar\", the line takes the
    // second.
    EXPECT_EQ(Line(dldText, columns, 2), "15Ar");

    RecordingDrawContext dc;
    DynamicLineTarget target;
    target.Context = &dc;
    std::string text;
    DrawDynamicReport(report, dldDrawn, target, 0, 1, text, columns, false);
    const std::vector<Cell> drawn = Cells(dc);
    // A midpoint is drawn as three pieces so that each point keeps its own colour; the stroke
    // between them has colour 0.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].colour, ResolveColour(AdjustDrawColour(PointColours[ptSun])));
    EXPECT_EQ(drawn[1].text, "/");
    EXPECT_EQ(drawn[1].colour, ResolveColour(AdjustDrawColour(0)));
    EXPECT_EQ(drawn[2].colour, ResolveColour(AdjustDrawColour(PointColours[ptMoon])));
}

// Type codes by technique and by the request's switches, methods and rate.
TEST_F(DynamicLinesTest, TypeCodes)
{
    DynamicColumnLayout columns;
    columns.Count = 1;
    columns.Columns[1] = {dckTypes, dcaLeft, 10};
    columns.Columns[2] = {dckTypes, dcaLeft, 60};
    // A reference into the live list, so each change below counts for the next line without making
    // a new request.
    DynamicRequestListEntry& entry = DynamicState.RequestList[1];
    // Clears the report before storing, so the event asked for is always number 1 whatever ran
    // before.
    auto code = [&](int trType) {
        report.Clear();
        report.StoreTransits(1, 1, 1, "X", 10, false, true, 10, false, true, 1, 1, kEventDay,
                             trType);
        return Line(dldText, columns, 1);
    };
    EXPECT_EQ(code(detTransitEvent), "Tr");
    EXPECT_EQ(code(detTransitToTransit), "Tr-Tr");
    // The progression method picks the code for every progressed side, and an event shows that
    // code once, without a pair.
    entry.Request.ProgressionMethod = 13;
    EXPECT_EQ(code(detProgressedToProgressed), "AH-AH");
    EXPECT_EQ(code(detDynamicEvent), "AH");
    entry.Request.ProgressionMethod = 15;
    // Method 15 has an empty code, but the hyphen and the radix side stay.
    EXPECT_EQ(code(detProgressedToRadix), "-Na");
    // Converse puts c and precession p before each moving side, in that order. The radix side
    // takes neither, as cpTr-Pn below shows.
    entry.Request.Switches[dsConverse] = -1;
    entry.Request.Switches[dsPrecession] = -1;
    entry.Request.RateAndModulus = 1000; // rate code 1: x2
    EXPECT_EQ(code(detDirectedToRadix), "cpSax2-Na");
    // Without a rate the x2 after Sa goes away. Both sides move here, so both carry the prefix.
    entry.Request.RateAndModulus = 0;
    EXPECT_EQ(code(detTransitToDirected), "cpTr-cpSa");
    // The radix code comes from the chart's class, read when the line is made: Pn instead of Na.
    ChartSlot(3).Chart.ChartClass = ChartClassPreNatal;
    EXPECT_EQ(code(detTransitToRadix), "cpTr-Pn");
    // Direction method 0 has no code, so a directed event ends in an exception rather than a blank
    // cell.
    entry.Request.DirectionMethod = 0;
    EXPECT_THROW(code(detDirectedToRadix), std::invalid_argument);
}

TEST_F(DynamicLinesTest, PositionBeyondTheCircleLeavesTheCellsEmpty)
{
    DynamicColumnLayout columns;
    columns.Count = 2;
    columns.Columns[1] = {dckPos1DR, dcaLeft, 10};
    columns.Columns[2] = {dckDR1, dcaLeft, 60};
    columns.Columns[3] = {dckPos1, dcaLeft, 90};
    // Just past 360, with the retrograde flag set: neither the position nor an R is written. The
    // tab between the two empty cells stays, so the columns after them would keep their places.
    report.StoreTransits(1, 1, 1, "X", 360.00001, true, true, 10, false, true, 1, 1, kEventDay,
                         detTransitToRadix);
    EXPECT_EQ(Line(dldTabbedText, columns, 1), "\t");
}

TEST_F(DynamicLinesTest, PrinterScalesToThePageAndCutsWideCells)
{
    StoreSquare();
    DynamicColumnLayout columns;
    columns.Count = 2;
    columns.Columns[1] = {dckDate, dcaLeft, 0};
    columns.Columns[2] = {dckChart1, dcaLeft, 100};
    columns.Columns[3] = {dckChart1, dcaLeft, 140};
    // Changed after the event was stored, and still seen, because the name is read from the
    // request when the line is drawn.
    DynamicState.RequestList[1].RadixChartName = "Anna Example With A Long Name";
    RecordingDrawContext dc(CapsForSize(4800, 6000, 600, 600));
    dc.SetTraits(TraitsOfPageDevice(pdkPrinter));
    DynamicLineTarget target;
    target.Context = &dc;
    // One report unit becomes 4000 / 500 = 8 page units. The context itself is 4800 wide, so
    // scaling by its width would put column 2 at 960 instead of 800.
    target.BoxWidth = 500;
    target.PrinterWidth = 4000;
    std::string text;
    DrawDynamicReport(report, dldDrawn, target, 0, 1, text, columns, false);
    const std::vector<Cell> drawn = Cells(dc);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].x, 0);
    EXPECT_EQ(drawn[0].text, "21 Mar 2024");
    // Column 2 at 100 report units of a 500-unit box on a 4000-unit page,
    // 320 units wide: the chart's name does not fit and is cut.
    EXPECT_EQ(drawn[1].x, 800);
    EXPECT_TRUE(drawn[1].text.starts_with("5 ")) << drawn[1].text;
    EXPECT_TRUE(drawn[1].text.ends_with("..")) << drawn[1].text;
    // Measured in the font of the call itself, since the width that was cut to depends on the font
    // the printer line used. The extra half unit allows for widths that are not whole numbers.
    const DrawCall call = dc.CallsNamed("TextOut")[1];
    const QFontMetricsF metrics(ContextFont(call.State.Font));
    EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(drawn[1].text)), 320.5);
}

TEST_F(DynamicLinesTest, FailuresLeaveTheLineAsFarAsItGot)
{
    StoreSquare();
    DynamicColumnLayout columns = DefaultDynamicColumns(false, false);
    // The kinds end at 23, so the third cell has no kind to draw.
    columns.Columns[3].Kind = 24;
    std::string text;
    EXPECT_THROW(DrawDynamicReport(report, dldText, {}, 0, 1, text, columns, false), VbError);
    // The two finished cells and the blank that joins on the third are already in the string when
    // the exception comes, so a caller must not take the text for a whole line.
    EXPECT_EQ(text, "Sun (5) Sqr ");
    columns = DefaultDynamicColumns(false, false);
    // Twenty-four cells are the most the tests use, with entry 25 closing the last one; a count of
    // 25 ends in an error.
    columns.Count = 25;
    EXPECT_THROW(DrawDynamicReport(report, dldText, {}, 0, 1, text, columns, false), VbError);
}

} // namespace
} // namespace zn::test
