// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/tables/vocabulary.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/tables/page_tables.h"
#include "reports/text/report_points.h"
#include "support/program_state.h"

namespace zn::test {
namespace {

class PageTablesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetProgramState();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        CurrentPageDevice.Left = 0;
        CurrentPageDevice.Top = 0;
        CurrentPageDevice.Width = 1000;
        CurrentPageDevice.Height = 1000;
        CurrentPageDevice.PageFontScale = 1;
        ClearPageTables();
    }
    void TearDown() override { ResetProgramState(); }

    // One table of one left-aligned column and `rows` rows of "x".
    static void FillRows(int rows, std::int16_t font)
    {
        const auto t = AddPageTable(1);
        SetTableColumn(t, 1, 1.0f, 0, 0);
        for (int r = 1; r <= rows; ++r)
            AddTableCell(t, static_cast<std::int16_t>(r), 1, "x", font, 0, false);
    }
};

TEST_F(PageTablesTest, TablesColumnsAndCellsAreStoredAsTheProceduresNumberThem)
{
    const PageTableModel& m = CurrentPageTables();
    EXPECT_EQ(AddPageTable(3), 1);
    EXPECT_EQ(AddPageTable(2), 2);
    EXPECT_EQ(m.Table(2).FirstColumn, 4);
    // Anchors by alignment: left at the previous edge, right at its own,
    // centred between.
    SetTableColumn(1, 1, 0.333f, 0, 0);
    SetTableColumn(1, 2, 0.667f, 2, 0);
    SetTableColumn(1, 3, 1.0f, 1, 0);
    EXPECT_FLOAT_EQ(m.Column(1).Anchor, 0.0f);
    EXPECT_FLOAT_EQ(m.Column(2).Anchor, 0.5f);
    EXPECT_FLOAT_EQ(m.Column(3).Anchor, 1.0f);
    // A copy takes the columns just set.
    ClearPageTables();
    const auto head = AddPageTable(2);
    SetTableColumn(head, 1, 0.25f, 2, 1);
    SetTableColumn(head, 2, 1.0f, 2, 2);
    const auto body = CopyPageTable(head);
    EXPECT_FLOAT_EQ(m.Column(m.Table(body).FirstColumn).Edge, 0.25f);
    EXPECT_EQ(m.Column(m.Table(body).FirstColumn + 1).Separator, 2);
    // Padding by alignment.
    ClearPageTables();
    const auto t = AddPageTable(3);
    SetTableColumn(t, 1, 0.3f, 0, 0);
    SetTableColumn(t, 2, 0.6f, 1, 0);
    SetTableColumn(t, 3, 1.0f, 2, 0);
    AddTableCell(t, 1, 1, "Sg", 1, 0, false);
    AddTableCell(t, 1, 2, "Sg", 1, 0, false);
    AddTableCell(t, 1, 3, "Sg", 1, 0, false);
    EXPECT_EQ(m.Cell(1).Text, " Sg");
    EXPECT_EQ(m.Cell(2).Text, "Sg ");
    EXPECT_EQ(m.Cell(3).Text, "Sg");
    // Rows 2 and 3, then row 2 again (the next block): three rows, the last
    // cell in row 2 after the cells of row 3.
    AddTableCell(t, 2, 1, "a", 1, 0, false);
    AddTableCell(t, 3, 1, "b", 1, 0, false);
    AddTableCell(t, 2, 2, "c", 1, 0, false);
    EXPECT_EQ(m.RowCount(), 3);
    EXPECT_EQ(m.Cell(m.CellCount()).Row, 2);
    EXPECT_EQ(m.Row(3).FirstCell, 5);
    CloseTableRows();
    EXPECT_EQ(m.Row(4).FirstCell, m.CellCount() + 1);
}

TEST_F(PageTablesTest, WidthsOfRepeatedBlocksBecomeEdges)
{
    std::vector<float> widths{0, 4, 12};
    std::vector<std::int16_t> alignments{0, 1, 0}, separators{0, 0, 1}, kinds{0, 7, 8};
    RepeatTableColumns(2, 3, widths, alignments, separators, kinds);
    EXPECT_EQ(kinds[5], 7);
    EXPECT_EQ(separators[6], 1);
    NormaliseColumnWidths(2, 3, widths);
    const std::vector<float> expected{0.0833333f, 0.333333f, 0.416667f, 0.666667f, 0.75f, 1.0f};
    for (size_t j = 0; j < expected.size(); ++j)
        EXPECT_NEAR(widths[j + 1], expected[j], 1e-5) << j + 1;
}

TEST_F(PageTablesTest, ListsGrowWithoutLossAndStopSilentlyAtTheirLimits)
{
    const PageTableModel& m = CurrentPageTables();
    const auto t = AddPageTable(1);
    SetTableColumn(t, 1, 1.0f, 2, 0);
    for (int i = 1; i <= 250; ++i)
        AddTableCell(t, 1, 1, std::to_string(i), 1, 0, false);
    ASSERT_EQ(m.CellCount(), 250);
    for (int i = 1; i <= 250; ++i)
        ASSERT_EQ(m.Cell(i).Text, std::to_string(i));
    for (int i = 251; i <= 33000; ++i)
        AddTableCell(t, static_cast<std::int16_t>(std::min(i, 32000)), 1, "x", 1, 0, false);
    EXPECT_EQ(m.CellCount(), kPageTableCellLimit);
    for (int i = 0; i < 32800; ++i)
        AddTableGraphic(1, 1, 1, 0, 0.5f);
    EXPECT_EQ(m.GraphicCount(), kPageTableGraphicLimit);
    // A bad table number is dropped, not thrown.
    AddTableCell(9, 1, 1, "x", 1, 0, false);
    ClearPageTables();
    AddPageTable(30000);
    EXPECT_THROW(AddPageTable(2768), std::overflow_error);
    EXPECT_EQ(AddPageTable(2767), 2);
}

TEST_F(PageTablesTest, HeadingsNumberTheChartsOfTheObject)
{
    PageObject one;
    one.NumCharts = 1;
    one.SetChartNum(1, 2);
    EXPECT_EQ(ChartNumberedHeading("Chart", "Charts", 1, 1, 1, one), "Chart");
    EXPECT_EQ(ChartNumberedHeading("Chart", "Charts", 1, 1, 3, one), "Chart (2)");
    PageObject two;
    two.NumCharts = 2;
    two.SetChartNum(1, 1);
    two.SetChartNum(2, 2);
    EXPECT_EQ(ChartNumberedHeading("Chart", "Charts", 1, 2, 2, two), "Charts (2-1)");
}

TEST_F(PageTablesTest, LongitudeCellDrawsGlyphCodesThroughTheGlyphMap)
{
    SignColours[2] = 0x123456;
    const auto t = AddPageTable(1);
    SetTableColumn(t, 1, 1.0f, 2, 0);
    AddLongitudeCell(t, 1, 1, 45.5, true, true, 1, 2, "");
    const PageTableCell& cell = CurrentPageTables().Cell(1);
    const std::string expected = "15" + TheGlyphSet->Degree() + TheGlyphSet->Sign(2) + "30" + " " +
                                 TheGlyphSet->Retrograde();
    EXPECT_EQ(cell.Text, expected);
    EXPECT_EQ(cell.Colour, 0x123456);
    EXPECT_EQ(cell.Font, 2);
    // Drawn in the glyph font, the sign's code is the map's symbol, not the
    // Windows-1252 letter of its byte.
    const std::int16_t text = TheFontManager->CatalogFont("", 9, false, false);
    const std::int16_t glyph =
        TheFontManager->CatalogFont(FontManager::kStdTTFont, 9, false, false);
    ASSERT_EQ(text, 1);
    ASSERT_EQ(glyph, 2);
    CloseTableRows();
    RecordingDrawContext dc;
    RenderPageTables(dc, {0, 0, 200, 99}, 1.0f);
    const auto texts = dc.CallsNamed("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, TheGlyphMap().ToDrawable(expected));
    EXPECT_FALSE(texts[0].Text.contains(QChar(0x0152))) << texts[0].Text.toStdString();
}

TEST_F(PageTablesTest, FontsAreFittedToTheRowsAndShrinkOnlyForTextsTooWide)
{
    const std::int16_t big = TheFontManager->CatalogFont("", 9, false, false);
    TheFontManager->CatalogFont("", 7, false, false);
    FillRows(10, big);
    CloseTableRows();
    RecordingDrawContext dc;
    // H = 200 in 10 rows: 16 points, the smaller font in proportion; a box
    // taller than its ratio keeps them while its texts fit its width.
    for (const float ratio : {1.0f, 0.5f}) {
        RenderPageTables(dc, {0, 0, 200, 199}, ratio);
        EXPECT_FLOAT_EQ(TheFontManager->Catalog(1).FSize(), 16.0f) << ratio;
        EXPECT_NEAR(TheFontManager->Catalog(2).FSize(), 16.0f * 7 / 9, 0.01) << ratio;
    }
    // The model keeps its nominal sizes for the next drawing.
    EXPECT_FLOAT_EQ(CurrentPageTables().Fonts()[0].Size, 9.0f);
    // Row 3's baseline: nearest(3 / 10 * 200 + 0 - D), D = Int(16 * 0.05) + 2.
    dc.Clear();
    RenderPageTables(dc, {0, 0, 200, 199}, 1.0f);
    const auto texts = dc.CallsNamed("TextOut");
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[2].Points[0], QPoint(0, 60 - 2));
}

// A text wider than its column at the row's size is drawn smaller, until it
// fits, measured in the font it is drawn in; the rows stay where they were.
TEST_F(PageTablesTest, TextWiderThanItsColumnShrinksUntilItFits)
{
    const std::int16_t font = TheFontManager->CatalogFont("", 9, false, false);
    const auto t = AddPageTable(2);
    SetTableColumn(t, 1, 0.5f, 0, 0);
    SetTableColumn(t, 2, 1.0f, 0, 0);
    const std::string wide = "Sagittarius and Capricorn";
    AddTableCell(t, 1, 1, wide, font, 0, false);
    AddTableCell(t, 1, 2, "12", font, 0, false);
    AddTableCell(t, 2, 1, "x", font, 0, false);
    CloseTableRows();
    RecordingDrawContext dc;
    RenderPageTables(dc, {0, 0, 200, 39}, 1.0f);
    const auto texts = dc.CallsNamed("TextOut");
    ASSERT_EQ(texts.size(), 3u);
    ASSERT_LT(TheFontManager->Catalog(1).FSize(), 16.0f);
    // The first column runs to the second's anchor, half the width.
    dc.SelectFont(texts[0].State.Font);
    EXPECT_LE(texts[0].Points[0].x() + dc.TextExtent(QString::fromStdString(wide)).width(),
              texts[1].Points[0].x());
    EXPECT_EQ(texts[2].Points[0].y(), texts[0].Points[0].y() + 20);
}

// Screen fonts come in steps and a size between two is drawn at the larger:
// a text a little too wide still shrinks to the next step down and fits.
TEST_F(PageTablesTest, ScreenFontTextALittleTooWideDropsToTheNextStep)
{
    const std::int16_t font = TheFontManager->CatalogFont("", 9, false, false);
    const auto t = AddPageTable(2);
    SetTableColumn(t, 1, 0.5f, 0, 0);
    SetTableColumn(t, 2, 1.0f, 0, 0);
    const std::string wide = "Sect and almuten";
    AddTableCell(t, 1, 1, wide, font, 0, false);
    AddTableCell(t, 1, 2, "Saturn", font, 0, false);
    AddTableCell(t, 2, 1, "x", font, 0, false);
    CloseTableRows();
    RecordingDrawContext dc;
    DeviceTraits traits = dc.Traits();
    traits.ScreenFonts = true;
    dc.SetTraits(traits);
    // Two rows of 16 pixels: 12.8 asked, drawn at the screen step of 13.
    // The first column is made 4% narrower than its text at that size, so
    // the shrink asked (to about 12.3) alone would leave the step as it is.
    TheFontManager->ScaleCatalogToMaxSize(12.8f);
    TheFontManager->ReleaseAllHandles();
    TheFontManager->PrepareAllHandles(true);
    const FontRequest asked = TheFontManager->Catalog(font).Request();
    dc.SelectFont(asked);
    const int before = dc.TextExtent(QString::fromStdString(" " + wide)).width();
    const int width = static_cast<int>(std::lround(2 * before / 1.04));
    RenderPageTables(dc, {0, 0, width, 31}, 1.0f);
    const auto texts = dc.CallsNamed("TextOut");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_LT(texts[0].State.Font.Height, asked.Height);
    dc.SelectFont(texts[0].State.Font);
    EXPECT_LE(texts[0].Points[0].x() + dc.TextExtent(QString::fromStdString(" " + wide)).width(),
              texts[1].Points[0].x());
}

TEST_F(PageTablesTest, CellsArePlacedByAlignmentAndRunOnInLeftColumns)
{
    const std::int16_t text = TheFontManager->CatalogFont("", 9, false, false);
    const std::int16_t glyph =
        TheFontManager->CatalogFont(FontManager::kStdTTFont, 9, false, false);
    const auto t = AddPageTable(3);
    SetTableColumn(t, 1, 0.25f, 0, 0);
    SetTableColumn(t, 2, 0.5f, 1, 0);
    SetTableColumn(t, 3, 1.0f, 0, 0);
    AddTableCell(t, 1, 1, "-", text, 0, false);
    AddTableCell(t, 1, 2, "-", text, 0, false);
    AddTableCell(t, 1, 3, std::string(1, static_cast<char>(128)), glyph, 0xFF, false);
    AddTableCell(t, 1, 3, "Sun", text, 0, false);
    CloseTableRows();
    RecordingDrawContext dc;
    RenderPageTables(dc, {0, 0, 400, 99}, 1.0f);
    const auto texts = dc.CallsNamed("TextOut");
    ASSERT_EQ(texts.size(), 4u) << dc.Listing();
    // "-" centred in its left-aligned column; right-aligned stays right.
    EXPECT_EQ(texts[0].Points[0].x(), 50);
    EXPECT_EQ(texts[0].State.TextAlign & kTaHorizontalMask, static_cast<std::uint32_t>(taCenter));
    EXPECT_EQ(texts[1].Points[0].x(), 200);
    EXPECT_EQ(texts[1].State.TextAlign & kTaHorizontalMask, static_cast<std::uint32_t>(taRight));
    // The glyph starts at the column's anchor, the text goes on after it in
    // its own colour.
    EXPECT_EQ(texts[2].Points[0].x(), 200);
    EXPECT_NE(texts[2].State.TextColour, texts[3].State.TextColour);
    EXPECT_GT(texts[3].Points[0].x(), 200);
    EXPECT_TRUE(texts[3].State.TextAlign & taUpdateCP);
}

// Where the clickable areas of link cells go.
class LinkRecorder final : public PageTableLinkSink {
  public:
    void ClearLinks() override { links.clear(); }
    void AddLink(int left, int right, int top, int bottom, int row, int column) override
    {
        links.push_back({left, right, top, bottom, row, column});
    }
    std::vector<std::vector<int>> links;
};

TEST_F(PageTablesTest, RowsAreClippedAndLinksMadeOnlyWhereTheDeviceCallsForThem)
{
    const std::int16_t font = TheFontManager->CatalogFont("", 9, false, false);
    const auto t = AddPageTable(2);
    SetTableColumn(t, 1, 0.5f, 0, 0);
    SetTableColumn(t, 2, 1.0f, 0, 0);
    AddTableCell(t, 1, 1, "period", font, 0x00FF00, true);
    AddTableCell(t, 2, 1, "plain", font, 0, false);
    CloseTableRows();
    struct Case {
        std::int32_t kind;
        bool clipped;
        bool blue;
    };
    for (const Case c : {Case{pdkScreen, true, true}, Case{pdkPrinter, true, false},
                         Case{pdkMetafileFile, false, false}}) {
        RecordingDrawContext dc;
        dc.SetTraits(TraitsOfPageDevice(c.kind));
        LinkRecorder sink;
        sink.links.push_back({});
        RenderPageTables(dc, {0, 0, 200, 99}, 1.0f, &sink);
        const auto texts = dc.CallsNamed("TextOut");
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].State.Clip.has_value(), c.clipped) << c.kind;
        if (c.clipped) {
            // One row height (50) above and below the baseline.
            const int y = texts[0].Points[0].y();
            EXPECT_EQ(*texts[0].State.Clip, (DeviceBox{0, y - 50, 199, y + 50}));
        }
        EXPECT_EQ(ResolveColour(texts[0].State.TextColour) == 0xFF0000, c.blue) << c.kind;
        ASSERT_EQ(sink.links.size(), c.blue ? 1u : 0u) << c.kind;
        if (c.blue) {
            EXPECT_EQ(sink.links[0], (std::vector<int>{0, 100, texts[0].Points[0].y() - 50,
                                                       texts[0].Points[0].y(), 1, 1}));
        }
    }
}

// One routine on two devices that differ in one trait: the tables come out
// the same except where that trait applies.
TEST_F(PageTablesTest, ContextsThatDifferInOneTraitDifferOnlyWhereItApplies)
{
    const std::int16_t font = TheFontManager->CatalogFont("", 9, false, false);
    const auto t = AddPageTable(2);
    SetTableColumn(t, 1, 0.5f, 0, 0);
    SetTableColumn(t, 2, 1.0f, 0, 0);
    AddTableCell(t, 1, 1, "period", font, 0x00FF00, true);
    AddTableCell(t, 1, 2, "plain", font, 0, false);
    for (std::int16_t r = 2; r <= 5; ++r) {
        AddTableCell(t, r, 1, "row " + std::to_string(r), font, 0, false);
        AddTableCell(t, r, 2, "cell", font, 0x0000FF, false);
    }
    CloseTableRows();
    const DeviceBox box{0, 0, 400, 99};

    // Not answering the mouse: pixel for pixel the same page but for the
    // link's text, in its own green instead of link blue.
    auto draw = [&](const DeviceTraits& traits) {
        ImageDrawContext dc(400, 100);
        dc.SetTraits(traits);
        RenderPageTables(dc, box, 1.0f);
        return dc.Finish();
    };
    DeviceTraits still;
    still.Interactive = false;
    const QImage window = draw(DeviceTraits{});
    const QImage paper = draw(still);
    RecordingDrawContext probe;
    RenderPageTables(probe, box, 1.0f);
    const DrawCall link = probe.CallsNamed("TextOut").at(0);
    ASSERT_EQ(link.Text.trimmed(), "period");
    const int baseline = link.Points[0].y();
    QRect differ;
    int blue = 0, green = 0;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x) {
            const QColor a = window.pixelColor(x, y);
            const QColor b = paper.pixelColor(x, y);
            if (a == b)
                continue;
            differ |= QRect(x, y, 1, 1);
            blue += a.blue() > a.red() + 60 && a.blue() > a.green() + 60;
            green += b.green() > b.red() + 60 && b.green() > b.blue() + 60;
        }
    ASSERT_FALSE(differ.isNull());
    EXPECT_LT(differ.right(), 200) << "the link's column only";
    EXPECT_LE(differ.bottom(), baseline) << "the link's row only";
    EXPECT_GT(blue, 10);
    EXPECT_GT(green, 10);

    // Rows not clipped: the same calls, texts, places and colours; only the
    // clip they are written under differs.
    DeviceTraits unclipped;
    unclipped.ClipsTableRows = false;
    RecordingDrawContext clipped, open;
    open.SetTraits(unclipped);
    RenderPageTables(clipped, box, 1.0f);
    RenderPageTables(open, box, 1.0f);
    const std::vector<DrawCall> a = clipped.CallsNamed("TextOut");
    const std::vector<DrawCall> b = open.CallsNamed("TextOut");
    ASSERT_EQ(a.size(), 10u);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Text, b[i].Text);
        EXPECT_EQ(a[i].Points, b[i].Points) << a[i].Text.toStdString();
        EXPECT_EQ(a[i].State.TextColour, b[i].State.TextColour);
        EXPECT_EQ(a[i].State.Font, b[i].State.Font);
        EXPECT_TRUE(a[i].State.Clip.has_value());
        EXPECT_FALSE(b[i].State.Clip.has_value());
    }
}

TEST_F(PageTablesTest, FrameDrawsRulesBetweenTablesAndSeparators)
{
    const auto head = AddPageTable(2);
    SetTableColumn(head, 1, 0.5f, 2, 1);
    SetTableColumn(head, 2, 1.0f, 2, 1);
    const auto body = CopyPageTable(head);
    AddTableCell(head, 1, 1, "A", 1, 0, false);
    AddTableCell(body, 2, 1, "b", 1, 0, false);
    AddTableCell(body, 3, 1, "c", 1, 0, false);
    SetTableRowStyle(3, 2);
    CloseTableRows();
    PageObject object;
    object.FrameType = 0;
    object.SetOrigin(1, 0.1f);
    object.SetOrigin(2, 0.1f);
    object.SetLength(1, 0.2f);
    object.SetLength(2, 0.3f);
    RecordingDrawContext dc;
    const DeviceBox inner = DrawObjectFrame(dc, object);
    EXPECT_EQ(inner, (DeviceBox{101, 101, 299, 399}));
    const auto lines = dc.CallsNamed("Line");
    // No frame: the rule under row 1 is set by the change of table; the
    // separators of each run stop at the last rule; no rule under row 3.
    ASSERT_EQ(lines.size(), 3u) << dc.Listing();
    EXPECT_EQ(CurrentPageTables().Row(1).RuleStyle, 1);
    EXPECT_EQ(lines[0].Points, (std::vector<QPoint>{{200, 100}, {200, 199}}));
    EXPECT_EQ(lines[1].Points, (std::vector<QPoint>{{100, 199}, {300, 199}}));
    EXPECT_EQ(lines[2].Points, (std::vector<QPoint>{{200, 200}, {200, 399}}));
    // A double rule without a frame: both lines on top of each other.
    ClearPageTables();
    FillRows(2, 1);
    SetTableRowStyle(1, 2);
    CloseTableRows();
    dc.Clear();
    DrawObjectFrame(dc, object);
    const auto pair = dc.CallsNamed("Line");
    ASSERT_EQ(pair.size(), 2u) << dc.Listing();
    EXPECT_EQ(pair[0].Points, pair[1].Points);
    // A framed object: the background-filled shape, rounded with bit 8.
    object.FrameType = 8 | 2;
    dc.Clear();
    const DeviceBox framed = DrawObjectFrame(dc, object);
    ASSERT_EQ(dc.CountOf("RoundRectangle"), 2);
    EXPECT_EQ(dc.CallsNamed("RoundRectangle")[0].Points[0], QPoint(30, 30));
    // g = Int(1000 * 0.002 + 1) = 3, then one more inside.
    EXPECT_EQ(framed, (DeviceBox{104, 104, 296, 396}));
}

TEST_F(PageTablesTest, DoubleAndRoundedFramesShowOnAnImage)
{
    PageObject object;
    object.SetOrigin(1, 0.1f);
    object.SetOrigin(2, 0.1f);
    object.SetLength(1, 0.8f);
    object.SetLength(2, 0.8f);
    CurrentPageDevice.Width = 400;
    CurrentPageDevice.Height = 400;
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter qp(&image);
        PainterDrawContext dc(qp, CapsForSize(400, 400, 96, 96));
        dc.PreparePainter();
        object.FrameType = 2;
        DrawObjectFrame(dc, object);
    }
    // Two outlines g = 1 apart on the left edge at mid height: x = 40 and 41.
    EXPECT_EQ(qGray(image.pixel(40, 200)), 0);
    EXPECT_EQ(qGray(image.pixel(41, 200)), 0);
    EXPECT_GT(qGray(image.pixel(43, 200)), 200);
    image.fill(Qt::white);
    {
        QPainter qp(&image);
        PainterDrawContext dc(qp, CapsForSize(400, 400, 96, 96));
        dc.PreparePainter();
        object.FrameType = 8;
        DrawObjectFrame(dc, object);
    }
    // Rounded: the corner pixel stays white, the straight edge is drawn.
    EXPECT_GT(qGray(image.pixel(40, 40)), 200);
    EXPECT_LT(qGray(image.pixel(40, 200)), 100);
}

TEST_F(PageTablesTest, BarsAndConnectorsFillTheirCells)
{
    // One row of one 100-pixel column: box 0..99 wide gives W2 = 100.
    const DeviceBox box{0, 1, 99, 99}; // H2 = 100, R2 = 100
    struct Case {
        std::int16_t kind;
        float value;
        std::vector<std::vector<QPoint>> lines;
        std::vector<DeviceBox> rects;
    };
    const std::vector<Case> cases{
        {1, 0.5f, {}, {{0, 10, 45, 90}}},
        {2, -0.4f, {{{50, 0}, {50, 100}}}, {{33, 10, 51, 90}}},
        {2, 0.4f, {{{50, 0}, {50, 100}}}, {{50, 10, 68, 90}}},
        {10, 0, {{{50, 20}, {50, 100}}, {{0, 50}, {100, 50}}}, {}},
        {11, 0, {{{50, 0}, {50, 100}}, {{0, 50}, {100, 50}}}, {}},
        {12, 0, {{{50, 0}, {50, 50}}, {{0, 50}, {100, 50}}}, {}},
        {13, 0, {{{50, 20}, {50, 50}}, {{0, 50}, {100, 50}}}, {}},
        {14, 0, {{{50, 15}, {50, 30}}, {{50, 45}, {50, 60}}}, {}},
        {99, 0, {}, {}},
    };
    for (const Case& c : cases) {
        ClearPageTables();
        const auto t = AddPageTable(1);
        SetTableColumn(t, 1, 1.0f, 0, 0);
        AddTableCell(t, 1, 1, "", 1, 0, false);
        CloseTableRows();
        AddTableGraphic(c.kind, 1, 1, 0xFF, c.value);
        RecordingDrawContext dc;
        DrawPageTableLines(dc, box, 1.0f);
        const auto lines = dc.CallsNamed("Line");
        ASSERT_EQ(lines.size(), c.lines.size()) << c.kind << "\n" << dc.Listing();
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].Points, c.lines[i]) << c.kind;
        const auto rects = dc.CallsNamed("Rectangle");
        ASSERT_EQ(rects.size(), c.rects.size()) << c.kind;
        for (size_t i = 0; i < rects.size(); ++i)
            EXPECT_EQ(rects[i].Box, c.rects[i]) << c.kind;
    }
}

TEST_F(PageTablesTest, EachConsumerFillsItsOwnModel)
{
    const std::int16_t font = TheFontManager->CatalogFont("", 9, false, false);
    FillRows(3, font);
    CloseTableRows();
    PageTableModel tabulation;
    {
        const PageTableModelScope scope(tabulation);
        ClearPageTables();
        TheFontManager->CatalogFont("Courier", 12, false, false);
        FillRows(5, 1);
        CloseTableRows();
    }
    // A page redraw empties the renderer's model and the catalogue only.
    ClearPageTables();
    EXPECT_EQ(RendererPageTables().RowCount(), 0);
    EXPECT_EQ(tabulation.RowCount(), 5);
    ASSERT_EQ(tabulation.Fonts().size(), 1u);
    EXPECT_EQ(tabulation.Fonts()[0].Name, "Courier");
}

} // namespace
} // namespace zn::test
