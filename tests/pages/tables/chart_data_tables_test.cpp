// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc/aspects/astrodynes.h"
#include "calc/aspects/temperaments.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/settings/page_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/time/zone_text.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/model/page_class.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_classes.h"
#include "pages/tables/astrodynes_tables.h"
#include "pages/tables/chart_data_tables.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/table_fillers.h"
#include "pages/tables/table_objects.h"
#include "pages/tables/table_procedures.h"

namespace zn::test {
namespace {

// Draws the chart data tables for one computed natal chart and checks the resulting cells, texts,
// fonts and positions. The fixture loads the glyphs, fonts, names, catalogue and colours, computes
// the chart into a slot and clears the page table model. A typical test then picks an object by
// type, adjusts the slot or the object, calls a table drawing function and reads the cells back
// through CurrentPageTables. The slot, colours, page device and table model are global state, so a
// test that draws several tables clears the model between them. The comment and full-page tests
// check recorded text output instead, and the last of these also saves pictures.
class ChartDataTablesTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        InitBuiltinTables();
        InitVocabulary();
        MakeStandardCatalogue();
        // The colour set the program loads at start-up.
        const std::string colours = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
        std::int16_t status = 0;
        LoadColourFile(colours + "elements.csg", SignColours, 14, status);
        LoadColourFile(colours + "tradit.cpt", PointColours, 100, status);
        ChartRecord r;
        InitChartRecord(r, CalcOptions());
        r.Details.Name = "Anna Example";
        r.Details.Place = "Zurich";
        r.Details.Country = "Switzerland";
        r.Details.DateTime.year = 1990;
        r.Details.DateTime.month = 7;
        r.Details.DateTime.day = 15;
        r.Details.DateTime.hour = 14;
        r.Details.DateTime.minute = 30;
        // East is negative in both zone and longitude: CEST, two hours ahead of UTC, is -2, and
        // Zurich at about 8.54 degrees east is -8.5417.
        r.Details.Zone = MakeZoneRecord(-2, "CEST");
        r.Details.Latitude = 47.3769f;
        r.Details.Longitude = -8.5417f;
        r.HouseSystem = 1;
        slot_ = CalcRadixChart(r, "", EventList{}, "", 0, 1, CalcOptions());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to
        // index ChartSlot with an unusable slot number. TearDown still runs.
        ASSERT_GE(slot_, 1);
        // Tests that depend on the device override these values themselves: the comment test
        // changes the font scale, and the page test changes kind, width and height.
        CurrentPageDevice.Kind = pdkScreen;
        CurrentPageDevice.Width = 600;
        CurrentPageDevice.Height = 400;
        CurrentPageDevice.PageFontScale = 1;
        ClearPageTables();
    }
    // The tests write directly into global slots, colours and device settings, so the reset after
    // each one keeps those changes from reaching the next.
    void TearDown() override { ResetProgramState(); }

    // An object of the catalogue's kind of an object type.
    static PageObject OfType(int type)
    {
        PageObject object;
        // The loop does not stop at a match, so the highest matching id wins when several kinds
        // share a type. If none matches, the object keeps its default ObjectClassID, which the
        // page test guards against with an assertion.
        for (std::int16_t id = 1; id <= 91; ++id)
            if (PageObjectKinds->Class(id) && PageObjectKinds->Class(id)->ObjectType == type)
                object.ObjectClassID = id;
        return object;
    }
    // The texts of the current model's cells, without their padding.
    static std::vector<std::string> CellTexts()
    {
        // Cells are numbered from 1 and their texts are copied exactly as stored. Expected values
        // therefore include the blank that left-aligned cells carry, as in " Second".
        std::vector<std::string> texts;
        const PageTableModel& m = CurrentPageTables();
        for (int i = 1; i <= m.CellCount(); ++i)
            texts.push_back(m.Cell(i).Text);
        return texts;
    }

    int slot_ = 0;
};

TEST_F(ChartDataTablesTest, DescriptionLinesMoveWithTheHeadingLinesUsed)
{
    struct Case {
        std::string second;
        std::uint32_t options;
        int date, time, houses;
        std::vector<int> empty;
    };
    const std::vector<Case> cases{
        {"", 0, 3, 4, 7, {5, 6, 8}},
        {"Second", 0, 4, 8, 7, {5, 6}},
        {"Second", OptionConverse | OptionPrecessionCorrected, 6, 7, 8, {5}},
    };
    for (const Case& c : cases) {
        ChartSlot(slot_).Chart.BaseDetails.Name = c.second;
        ChartSlot(slot_).Chart.OptionBits = c.options;
        const auto lines = ChartDescriptionLines(slot_, PageSettingsNow().CaptionDateFormat);
        SCOPED_TRACE(c.date);
        EXPECT_NE(lines[static_cast<size_t>(c.date)].find("1990"), std::string::npos);
        // Calling rfind with position 0 can match only at the start of the string, so this means
        // "the line begins with 14:30"; the zone may follow.
        EXPECT_EQ(lines[static_cast<size_t>(c.time)].rfind("14:30", 0), 0u)
            << lines[static_cast<size_t>(c.time)];
        EXPECT_NE(lines[static_cast<size_t>(c.time)].find("CEST"), std::string::npos);
        EXPECT_EQ(lines[static_cast<size_t>(c.houses)], HouseSystemNames[1]);
        for (int e : c.empty)
            EXPECT_EQ(lines[static_cast<size_t>(e)], "") << e;
        EXPECT_EQ(lines[9], "Zurich, Switzerland");
        EXPECT_EQ(lines[11], CoordinateSystemNames[1] + ", " + ZodiacNames[1]);
        EXPECT_EQ(lines[12], ChartSlot(slot_).NodeType != 0 ? "True Node" : "Mean Node");
    }
    EXPECT_EQ(ChartDescriptionLines(slot_, PageSettingsNow().CaptionDateFormat)[4], "Conv. Prec.");
    ChartSlot(slot_).Chart.BaseDetails.Name = "";
    ChartSlot(slot_).Chart.OptionBits = 0;
    // Taken while the chart is plain again, so that natal[4] is the time line. It serves below as
    // the reference for the return chart.
    const auto natal = ChartDescriptionLines(slot_, PageSettingsNow().CaptionDateFormat);
    EXPECT_EQ(natal[1], "Anna Example");
    ChartSlot(slot_).MoonParallax = 1;
    EXPECT_EQ(ChartDescriptionLines(slot_, PageSettingsNow().CaptionDateFormat)[12],
              "Parallax Moon");
    // A return shows its span after the time, two blanks apart.
    ChartSlot(slot_).Chart.ChartClass = ChartClassReturn;
    const std::string withSpan =
        ChartDescriptionLines(slot_, PageSettingsNow().CaptionDateFormat)[4];
    // The first five characters of the natal time line are "14:30", so the return's line must
    // begin with "14:30" and two blanks before the span.
    EXPECT_EQ(withSpan.rfind(natal[4].substr(0, 5) + "  ", 0), 0u) << withSpan;
}

TEST_F(ChartDataTablesTest, BoxedDetailsFillThreeColumnsAndTheNameOneLine)
{
    PageClass page;
    page.InitNewPage();
    const PageObject boxed = OfType(11);
    DrawChartDataTable(slot_, page, boxed, PageSettingsNow());
    const PageTableModel& m = CurrentPageTables();
    // Twelve description lines fill four rows by three columns, going down each column first, so
    // cell number equals line number. Cell 5 is row 1 of column 2, and cell 9 is row 1 of column
    // 3.
    EXPECT_EQ(m.RowCount(), 4);
    ASSERT_EQ(m.CellCount(), 12);
    EXPECT_EQ(m.Cell(1).Text, " Anna Example");
    // Line 9 (the place) opens the right column: row 1, column 3, right-aligned.
    EXPECT_EQ(m.Cell(9).Text, "Zurich, Switzerland ");
    EXPECT_EQ(m.Cell(9).Row, 1);
    EXPECT_EQ(m.Cell(9).Column, 3.0f);
    // Empty lines still make cells (centred: no padding).
    EXPECT_EQ(m.Cell(5).Text, "");
    EXPECT_EQ(m.Cell(5).Column, 2.0f);

    // "Chart Name" on a two-chart page: the first line of the object's chart.
    ClearPageTables();
    PageObject name = OfType(12);
    name.NumCharts = 2;
    // Once a base name is set, the single cell must show it and not "Anna Example".
    ChartSlot(slot_).Chart.BaseDetails.Name = "Second";
    DrawChartDataTable(slot_, page, name, PageSettingsNow());
    EXPECT_EQ(CellTexts(), (std::vector<std::string>{" Second"}));
}

TEST_F(ChartDataTablesTest, CommentWrapsKeepsAmpersandsAndPicksItsFont)
{
    std::string comment = "Salt & pepper";
    // At 800 characters or more the comment overflows each of the boxes below, which is what makes
    // the closing "..." a valid expectation in every case.
    while (comment.size() < 800)
        comment += " on every word of this long comment";
    ChartSlotComment(slot_) = comment;
    PageObject object = OfType(55);
    object.HorzBlocks = 0; // counts as one block
    // The three cases work out as 190 / 8 x 0.8 = 19, halved by the scale to 9.5; 120 / 8 x 0.8 =
    // 12; and 20 / 1 x 0.8 = 16, where zero lines are taken as one.
    struct Case {
        int textLines;
        int height; // pixels inside the reduced box
        float scale;
        float size;
    };
    // nearest(h / lines x 0.8) / scale: 9.5 points stays at the nominal 9,
    // 12 gets its own font; no lines count as one.
    for (const Case c :
         {Case{8, 190, 2.0f, 9.0f}, Case{8, 120, 1.0f, 12.0f}, Case{0, 20, 1.0f, 16.0f}}) {
        object.TextLines = static_cast<std::int16_t>(c.textLines);
        CurrentPageDevice.PageFontScale = c.scale;
        // Emptying the catalogue first makes the last entry after drawing the font chosen for this
        // case, not one left by the case before. The entries are numbered from 1, so CatalogCount
        // is also the index of the last one.
        TheFontManager->ClearCatalog();
        RecordingDrawContext dc;
        // The rectangle is two pixels taller than the case's height because the box loses one
        // pixel on each side. Text therefore may not start left of or above 11.
        DrawChartCommentObject(slot_, dc, object, {10, 10, 212, 10 + c.height + 2});
        const auto texts = dc.CallsNamed("TextOut");
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front().Text.left(6), "Salt &");
        EXPECT_TRUE(texts.back().Text.endsWith("...")) << texts.back().Text.toStdString();
        const int font = TheFontManager->CatalogCount();
        EXPECT_FLOAT_EQ(TheFontManager->Catalog(static_cast<std::int16_t>(font)).FSize(), c.size)
            << c.textLines << " " << c.height;
        for (const DrawCall& t : texts) {
            EXPECT_GE(t.Points[0].x(), 11);
            EXPECT_GE(t.Points[0].y(), 11);
            // The bottom limit has 30 pixels of slack, so this catches text running far out of the
            // box, not a last line slightly over the edge.
            EXPECT_LE(t.Points[0].y() + dc.TextExtent(QStringLiteral("Ag")).height(),
                      11 + c.height + 30);
        }
    }
}

TEST_F(ChartDataTablesTest, SignLegendSpreadsTheSignsOverItsBlocks)
{
    struct Case {
        std::int16_t blocks;
        int rows;
        int lastBlockSigns;
    };
    // Each block takes twelve signs divided by the number of blocks, rounded up, below one heading
    // row. Five blocks give three signs each, so four rows in all; the first four blocks already
    // hold all twelve signs and the fifth stays empty, hence 0.
    for (const Case c : {Case{1, 13, 12}, Case{2, 7, 6}, Case{3, 5, 4}, Case{5, 4, 0}}) {
        ClearPageTables();
        PageObject object = OfType(17);
        object.HorzBlocks = c.blocks;
        DrawSignLegendTable(slot_, object);
        const PageTableModel& m = CurrentPageTables();
        EXPECT_EQ(m.RowCount(), c.rows) << c.blocks;
        EXPECT_EQ(BlockRowLimit(), c.rows) << c.blocks;
        int inLast = 0;
        // A block is two columns wide, glyph then name, so column 2 x blocks is the name column of
        // the last block. Skipping row 1 leaves out the heading.
        for (int i = 1; i <= m.CellCount(); ++i)
            if (m.Cell(i).Row > 1 && static_cast<int>(m.Cell(i).Column) == 2 * c.blocks)
                ++inLast;
        EXPECT_EQ(inLast, c.lastBlockSigns) << c.blocks;
        EXPECT_EQ(m.Row(1).RuleStyle, 1);
    }
    // The glyph in the sign's colour, centred; the name left with a blank.
    ClearPageTables();
    SignColours[3] = 0x00AA00;
    DrawSignLegendTable(slot_, OfType(17));
    const PageTableModel& m = CurrentPageTables();
    // Two heading cells come first, then a glyph cell and a name cell for each sign. Sign 3
    // therefore has its glyph in cell 2 + 2 x 3 - 1 = 7 and its name in cell 8.
    const PageTableCell& glyph = m.Cell(2 + 2 * 3 - 1);
    EXPECT_EQ(glyph.Text, TheGlyphSet->Sign(3));
    EXPECT_EQ(glyph.Colour, 0x00AA00);
    EXPECT_EQ(m.Cell(2 + 2 * 3).Text, " " + SignNames[3] + " ");
}

TEST_F(ChartDataTablesTest, ConsiderationsListOnlyTheWarningsThatHold)
{
    CalcChartSlot& chart = ChartSlot(slot_);
    // Keeps Saturn out of the seventh house, so that no line about it joins the lists expected in
    // the loop.
    chart.PointHouse[9] = 1;
    struct Case {
        double ascendant, moon, speed;
        std::vector<std::string> lines;
    };
    const std::string asc = PointAbbreviations[22], moon = PointNames[1];
    // The values sit on either side of each limit. An Ascendant at 2.9 or 27.1 degrees of its sign
    // is near a boundary, while 3.0 and 27.0 are not. Via combusta includes 195.0 but not 225.0. A
    // Moon speed of exactly 13.176389 still counts as fast, and 13.0 is slow. The lines must also
    // come in this order: Ascendant, Moon's position, Moon's speed.
    const std::vector<Case> cases{
        {2.9, 194.9, 13.176389, {asc + " near sign boundary", moon + " is Fast"}},
        {3.0, 195.0, 13.0, {moon + " in via combusta", moon + " is Slow"}},
        {27.0, 224.9, 13.2, {moon + " in via combusta", moon + " is Fast"}},
        {27.1, 225.0, 12.0, {asc + " near sign boundary", moon + " is Slow"}},
        {200.0, 10.0, 14.0, {asc + " in via combusta", moon + " is Fast"}},
    };
    PageObject object = OfType(37);
    chart.Chart.ChartClass = ChartClassCombined; // never void of course
    for (const Case& c : cases) {
        ClearPageTables();
        chart.Longitude[22] = c.ascendant;
        chart.Longitude[1] = c.moon;
        chart.LongitudeSpeed[1] = c.speed;
        // Ninety degrees from the Ascendant is equally far from the Descendant, so Saturn cannot
        // produce the conjunction line in these cases.
        chart.Longitude[9] = c.ascendant + 90;
        DrawConsiderationsTable(slot_, 1, object, PageSettingsNow());
        std::vector<std::string> expected{"CONSIDERATIONS"};
        for (const std::string& l : c.lines)
            expected.push_back(" " + l);
        EXPECT_EQ(CellTexts(), expected) << c.ascendant << " " << c.moon;
    }
    // Saturn on the Descendant and in the seventh house: only the conjunction.
    ClearPageTables();
    // The Descendant lies opposite at 280, half a degree from Saturn at 280.5. Both Saturn
    // conditions hold at once, and the counts show that the conjunction suppresses the house line.
    chart.Longitude[22] = 100;
    chart.Longitude[9] = 280.5;
    chart.PointHouse[9] = 7;
    DrawConsiderationsTable(slot_, 1, object, PageSettingsNow());
    const auto texts = CellTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), " " + PointNames[9] + " conjunct Dsc"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), " " + PointNames[9] + " in 7th House"), 0);
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

// Every kind of these tables drawn through the page renderer's object
// routine: its texts fall inside its frame, and the page is kept as a
// picture on the screen and printed.
TEST_F(ChartDataTablesTest, TableObjectsDrawInsideTheirFramesOnAPage)
{
    // RenderTableObject needs the table procedures registered first. The call at the end of the
    // test takes them out again.
    RegisterPageTableProcedures();
    ChartSlotComment(slot_) = "Born during a thunderstorm & raised by the sea; the comment "
                              "wraps over the lines of its box.";
    PageClass page;
    page.InitNewPage();
    page.NumCharts = 1;
    // Position and size are fractions of the page, so the same layout serves for any pixel size.
    // They are turned into pixels again in the check on the recorded texts.
    struct Placed {
        int type;
        float x, y, w, h;
        std::int16_t lines, blocks, frame;
    };
    const std::vector<Placed> placed{
        {11, 0.02f, 0.02f, 0.96f, 0.18f, 4, 1, 2},  {12, 0.02f, 0.22f, 0.45f, 0.05f, 1, 1, 1},
        {17, 0.02f, 0.30f, 0.45f, 0.30f, 12, 2, 1}, {37, 0.52f, 0.22f, 0.46f, 0.30f, 6, 1, 9},
        {55, 0.52f, 0.55f, 0.46f, 0.20f, 4, 1, 1},  {74, 0.02f, 0.63f, 0.45f, 0.35f, 10, 1, 1},
        {82, 0.52f, 0.77f, 0.46f, 0.21f, 10, 1, 1},
    };
    std::vector<PageObject> objects;
    for (const Placed& p : placed) {
        PageObject o = OfType(p.type);
        ASSERT_GT(o.ObjectClassID, 0) << p.type;
        o.SetOrigin(1, p.x);
        o.SetOrigin(2, p.y);
        o.SetLength(1, p.w);
        o.SetLength(2, p.h);
        // Height over width in pixels on the 1200 by 900 page. The first object is 0.18 x 900 =
        // 162 high and 0.96 x 1200 = 1152 wide, which gives about 0.14. A change of page size must
        // be made here as well as in the device settings and the check below.
        o.YRatio = p.h * 900.0f / (p.w * 1200.0f);
        o.TextLines = p.lines;
        o.HorzBlocks = p.blocks;
        o.FrameType = p.frame;
        // Chart number 1 goes with the context's Slots, where index 1 holds slot_ and index 0 is
        // only a filler.
        o.SetChartNum(1, 1);
        objects.push_back(o);
    }
    const std::string folder = std::string(ZN_BUILD_DIR) + "table_artifacts/";
    QDir().mkpath(QString::fromStdString(folder));
    for (const std::int32_t kind : {pdkScreen, pdkPrinter}) {
        CurrentPageDevice.Kind = kind;
        CurrentPageDevice.Width = 1200;
        CurrentPageDevice.Height = 900;
        QImage image(1200, 900, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter qp(&image);
        PainterDrawContext painter(qp, CapsForSize(1200, 900, 96, 96));
        painter.PreparePainter();
        // The painter leaves only pixels behind, so the same objects are drawn a second time into
        // a recorder that keeps text positions. Both get the same size and resolution, so the
        // recorded layout stands for the saved picture.
        RecordingDrawContext recorder(CapsForSize(1200, 900, 96, 96));
        for (DrawContext* dc : std::vector<DrawContext*>{&painter, &recorder}) {
            dc->SetTraits(TraitsOfPageDevice(kind));
            TableObjectContext context;
            context.Dc = dc;
            context.Slots = {0, slot_};
            context.Page = &page;
            context.Format = page.GetFormat(1).get();
            for (const PageObject& o : objects)
                RenderTableObject(context, o);
        }
        // Each object's texts start inside its rectangle.
        const auto texts = recorder.CallsNamed("TextOut");
        // Without a minimum count, the loop below would pass even if nothing had been drawn.
        EXPECT_GE(texts.size(), 40u);
        for (const DrawCall& t : texts) {
            const double x = t.Points[0].x();
            const double y = t.Points[0].y();
            bool inside = false;
            // A text passes if its starting point lies in any of the frames, with one pixel of
            // tolerance. The first frame, for example, accepts x from 23 to 1177 and y from 17 to
            // 181. Where the text ends is not checked.
            for (const Placed& p : placed)
                inside = inside || (x >= p.x * 1200.0 - 1 && x <= (p.x + p.w) * 1200.0 + 1 &&
                                    y >= p.y * 900.0 - 1 && y <= (p.y + p.h) * 900.0 + 1);
            EXPECT_TRUE(inside) << t.Text.toStdString() << " at " << x << "," << y;
        }
        // The painter has to let go of the image before the image is saved.
        qp.end();
        const bool saved = image.save(QString::fromStdString(
            folder + (kind == pdkScreen ? "chart_tables_screen.png" : "chart_tables_printed.png")));
        EXPECT_TRUE(saved);
    }
    RemoveTableFillersAndPainters();
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

// Power is padded with a zero to two digits before the point and grows beyond that when needed.
// Harmony always shows a sign: plus for zero and above, and a leading blank before the minus. A
// share of a zero total gives "0.0%" instead of dividing by zero.
TEST(AstrodyneTextsTest, NumbersTakeTheirTablesFormats)
{
    EXPECT_EQ(AstrodynePowerText(5.25f), "05.25");
    EXPECT_EQ(AstrodynePowerText(123.456f), "123.46");
    EXPECT_EQ(AstrodyneHarmonyText(-1.5f), " -1.50");
    EXPECT_EQ(AstrodyneHarmonyText(0.0f), "+0.00");
    EXPECT_EQ(AstrodyneHarmonyText(2.0f), "+2.00");
    EXPECT_EQ(AstrodyneShareText(12.3f, 100.0f), "12.3%");
    EXPECT_EQ(AstrodyneShareText(5.0f, 0.0f), "0.0%");
}

// The rows and columns of the cells of the current model, by row.
std::map<int, std::vector<int>> ColumnsByRow()
{
    // Columns stay in the order the cells were made, which the callers rely on when they look at
    // the first or the last two entries of a row. The column is stored as a float and is cut to a
    // whole number here.
    std::map<int, std::vector<int>> rows;
    const PageTableModel& m = CurrentPageTables();
    for (int i = 1; i <= m.CellCount(); ++i)
        rows[m.Cell(i).Row].push_back(static_cast<int>(m.Cell(i).Column));
    return rows;
}

TEST_F(ChartDataTablesTest, AstrodynesFillTheirBlocksRowByRow)
{
    struct Case {
        int type;
        std::int16_t lines, blocks;
        // Rows of the first and the last block's entries, and the totals row
        // and block (0: none).
        int firstFrom, firstTo, lastFrom, lastTo, totalsRow, totalsBlock;
    };
    // In the last case, nine lines over two blocks put five entries in rows 4 to 8 of the first
    // block and the other four in rows 4 to 7 of the second, leaving row 8 of the second block for
    // the totals.
    const std::vector<Case> cases{
        {74, 10, 1, 3, 12, 3, 12, 13, 1},
        {74, 10, 2, 3, 8, 4, 7, 8, 2},
        {79, 10, 1, 4, 13, 4, 13, 0, 0},
        {81, 9, 2, 4, 8, 4, 7, 8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.blocks));
        ClearPageTables();
        PageObject object = OfType(c.type);
        object.TextLines = c.lines;
        object.HorzBlocks = c.blocks;
        DrawAstrodynesTable(slot_, 1, object);
        const auto rows = ColumnsByRow();
        // Each block is four columns wide, so block 1 starts at column 1 and block 2 at column 5.
        const int lastBlockFirst = 4 * (c.blocks - 1) + 1;
        for (int r = c.firstFrom; r <= c.firstTo; ++r) {
            // Stops with the row number in the message before at() could throw on a missing row.
            ASSERT_TRUE(rows.count(r)) << r;
            EXPECT_EQ(rows.at(r)[0], 1) << r;
        }
        for (int r = c.lastFrom; r <= c.lastTo; ++r) {
            const auto& columns = rows.at(r);
            EXPECT_NE(std::find(columns.begin(), columns.end(), lastBlockFirst), columns.end())
                << r;
        }
        if (c.totalsRow > 0) {
            const auto& totals = rows.at(c.totalsRow);
            const int b = 4 * (c.totalsBlock - 1);
            // The totals may share their row with entries of an earlier block, so only the last
            // two cells are compared. In block 2 they must stand in columns 6 and 8.
            EXPECT_EQ(std::vector<int>(totals.end() - 2, totals.end()),
                      (std::vector<int>{b + 2, b + 4}));
        } else {
            EXPECT_EQ(CurrentPageTables().RowCount(), c.firstTo);
        }
    }
    // House types: exactly 14 rows below the two headings, and the totals.
    ClearPageTables();
    PageObject types = OfType(77);
    // Asking for 30 lines shows that the table stops at its 14 house types however much room the
    // object offers.
    types.TextLines = 30;
    DrawAstrodynesTable(slot_, 1, types);
    EXPECT_EQ(CurrentPageTables().RowCount(), 2 + 14 + 1);
    EXPECT_EQ(CurrentPageTables().Row(5).RuleStyle, 1); // under "Cadent"
    // The worst aspects begin with the most discordant.
    ClearPageTables();
    PageObject worst = OfType(81);
    // With a single line, the last cell must show the lowest harmony of all the aspects. The
    // astrodynes are calculated again below to find that value independently of the table's own
    // sorting.
    worst.TextLines = 1;
    DrawAstrodynesTable(slot_, 1, worst);
    AstrodyneResult a;
    CalcAstrodynes(slot_, a);
    float lowest = 1e9f;
    for (int i = 1; i <= a.AspectCount; ++i)
        lowest = std::min(lowest, a.AspectList[static_cast<size_t>(i)].Harmony);
    const PageTableModel& m = CurrentPageTables();
    EXPECT_EQ(m.Cell(m.CellCount()).Text, AstrodyneHarmonyText(lowest));
}

TEST_F(ChartDataTablesTest, TemperamentsCountTheMarksOfEachColumn)
{
    DrawTemperamentsTable(slot_, 1, OfType(82));
    const PageTableModel& m = CurrentPageTables();
    int factors = 0;
    std::array<int, 4> expected{}; // hot, wet, cold, dry
    for (size_t k = 1; k <= 8; ++k) {
        const TemperamentRow& f = TemperamentRows[k];
        // Rows with a blank label are not counted as factors, and the expected row numbers below
        // depend on this count.
        if (f.label.find_first_not_of(' ') == std::string::npos)
            continue;
        ++factors;
        std::vector<std::string> marks(4);
        std::stringstream in(f.marks);
        for (std::string& mark : marks)
            std::getline(in, mark, ',');
        // The marks are stored as hot, cold, wet, dry but shown as hot, wet, cold, dry, so the
        // middle two change places. Marks of "x, ,x, " add one to expected[0] and expected[1],
        // that is hot and wet. Fields absent from the string stay empty and add nothing.
        const std::array<size_t, 4> shown{0, 2, 1, 3};
        for (size_t c = 0; c < 4; ++c)
            if (marks[shown[c]].find_first_not_of(' ') != std::string::npos)
                ++expected[c];
    }
    ASSERT_GE(factors, 4);
    EXPECT_EQ(m.RowCount(), 2 + factors + 1 + 1 + 2);
    // The totals row: "Total Score.....", a blank, then the four counts.
    const int totalsRow = 2 + factors + 2;
    std::vector<std::string> totals;
    for (int i = 1; i <= m.CellCount(); ++i)
        if (m.Cell(i).Row == totalsRow)
            totals.push_back(m.Cell(i).Text);
    ASSERT_EQ(totals.size(), 6u);
    // The offset of 2 skips the label and the blank cell in front of the counts.
    for (size_t c = 0; c < 4; ++c)
        EXPECT_EQ(totals[c + 2], std::to_string(expected[c])) << c;
    const PageTableCell& verdict = m.Cell(m.CellCount());
    EXPECT_EQ(verdict.Text,
              " " + TemperamentText(expected[0], expected[1], expected[2], expected[3]));
    EXPECT_EQ(verdict.Colour, 0x0000FF);
    // A short text over nine characters is cut with "...".
    for (int i = 1; i <= m.CellCount(); ++i)
        EXPECT_LE(m.Cell(i).Text.size(), 40u);
}

} // namespace
} // namespace zn::test
