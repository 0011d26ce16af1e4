// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/settings/page_settings.h"
#include "core/settings/program_settings.h"
#include "core/time/date_text.h"
#include "core/values/value_text_settings.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/model/page_file.h"
#include "pages/output/pdf_print_file.h"
#include "pages/render/page_renderer.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/table_fillers.h"
#include "pages/tables/table_objects.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// What a page command draws with: the settings as they stand.
RenderOptions RendererSettings()
{
    // The settings are copied when this is called; a test that changes a program setting must do
    // so before the call if the drawing is to see it.
    RenderOptions options;
    options.Settings = PageSettingsNow();
    return options;
}

// Class ids of the standard catalogue.
constexpr std::int16_t kClassUserCaption = 1;      // object type 0
constexpr std::int16_t kClassUniWheel = 2;         // type 1
constexpr std::int16_t kClassPageFileName = 47;    // type 41
constexpr std::int16_t kClassPageDescription = 48; // type 42
constexpr std::int16_t kClassVersion = 50;         // type 44

// A window stand-in that records what the renderer asks of it.
class RecordingHost final : public PageViewHost {
  public:
    WindowBuffer* ChartWindow(int window) override
    {
        // Windows count from 1. For window 0 or a number past the last the host returns null
        // instead of indexing outside the array.
        return window >= 1 && window <= kChartWindows ? &buffers[static_cast<size_t>(window)]
                                                      : nullptr;
    }
    void HideLastChartWindow() override {}
    void ShowChartView(bool) override {}
    int ViewTypeOption() const override { return 0; }
    int ViewAreaWidth() const override { return 800; }
    int ViewAreaHeight() const override { return 600; }
    void FitPageToChartView(int, const PageFormat&, int, bool, bool) override {}
    void PopulatePageSizesList(const std::string&, int) override {}
    int ChartListIndex() const override { return 0; }
    void SetChartListIndex(int) override {}
    void AddChartListItem(const std::string& text) override { list.push_back(text); }
    void SetChartListItem(int, const std::string&) override {}
    void RemoveChartListItem(int) override {}
    void SetCaption(const std::string& c) override { caption = c; }
    int PrinterWidth() const override { return 0; }
    int PrinterHeight() const override { return 0; }
    void ShowPrintStatus(const std::string& text) override { status.push_back(text); }
    bool AskMetafileName(const std::string&, const std::string&, const std::string&,
                         std::string&) override
    {
        // False answers as a user who cancels the file dialog would, so no test gets a file name
        // this way.
        return false;
    }
    void ShowMultiWheel(const std::string& c, const std::vector<std::string>& rows, bool) override
    {
        multiWheelCaption = c;
        multiWheelRows = rows;
    }
    // Entry 0 is never handed out, as windows count from 1. Windows 1 to 3 have the full page size
    // because tests draw in them; the others are a single pixel to save memory.
    std::array<WindowBuffer, kChartWindows + 1> buffers{
        WindowBuffer(1, 1), WindowBuffer(800, 600), WindowBuffer(800, 600), WindowBuffer(800, 600),
        WindowBuffer(1, 1), WindowBuffer(1, 1),     WindowBuffer(1, 1),     WindowBuffer(1, 1),
        WindowBuffer(1, 1), WindowBuffer(1, 1),     WindowBuffer(1, 1),     WindowBuffer(1, 1),
        WindowBuffer(1, 1), WindowBuffer(1, 1),     WindowBuffer(1, 1),     WindowBuffer(1, 1),
        WindowBuffer(1, 1), WindowBuffer(1, 1)};
    std::vector<std::string> list, status, multiWheelRows;
    std::string caption, multiWheelCaption;
};

// Joins the recorded messages into one text, which is added to failed checks so that the reason
// for a failed drawing can be read in the test output.
std::string Messages(const RecordingMessageSink& sink)
{
    std::string all;
    for (const MessageRequest& m : sink.shown)
        all += m.title + ": " + m.text + "\n";
    return all;
}

// Origin and length are fractions of the drawing area, index 1 across and index 2 down. With 800 x
// 600 an origin of (0.1, 0.05) is the point (80, 30). Frame type 1 gives tables the one rectangle
// that several tests count.
PageObjectPtr RendererObject(std::int16_t classId, float ox, float oy, float lx, float ly)
{
    auto o = std::make_shared<PageObject>();
    o->ObjectClassID = classId;
    o->SetOrigin(1, ox);
    o->SetOrigin(2, oy);
    o->SetLength(1, lx);
    o->SetLength(2, ly);
    o->TextLines = 0;
    o->FrameType = 1;
    return o;
}

class PageRendererTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The reset comes first, so that the home folder, catalogue, fonts and host set up below
        // are not wiped again.
        ResetProgramState();
        home_.emplace();
        MakeStandardCatalogue();
        // Pages, temporary files and an empty designs folder, all in the home.
        folder_ = FolderPaths[fpPages];
        for (int folder : {fpPages, fpTemporary, fpWheelsDials})
            ASSERT_TRUE(MakeFolderPath(FolderPaths[folder]));
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        InstallPageViewHost(host_);
    }
    void TearDown() override
    {
        // The host is taken out before the state is reset, so that nothing done by the reset can
        // reach a window of the finished test.
        InstallPageViewHost(nullptr);
        ResetProgramState();
    }

    // A page without charts: one format of the size, no margins, with the
    // objects given.
    std::string WritePage(const std::string& name, int x, int y, bool printer,
                          const std::vector<PageObjectPtr>& objects)
    {
        PageClass page;
        page.InitNewPage();
        // With no charts needed, the page can be drawn with a list that holds only the unused
        // entry 0.
        page.NumCharts = 0;
        page.Description = "Test page of two objects";
        page.Title = "Chart Title Line";
        page.ListAbbreviation = "TP";
        PageFormat& f = *page.GetFormat(1);
        f.XPixels = static_cast<std::int16_t>(x);
        f.YPixels = static_cast<std::int16_t>(y);
        f.LogPixels = 100;
        f.ForPrinter = printer;
        f.YRatio = static_cast<float>(y) / static_cast<float>(x);
        f.SetAllMargins(0);
        // The format is emptied first, so the objects get the numbers 1, 2, 3 in the order given,
        // which is also the order in which they are drawn.
        f.SetNumObjects(0, false);
        for (const auto& o : objects)
            f.AddObject(o);
        const std::string path = folder_ + name;
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns
        // nothing. When writing fails, the path is still returned and the drawing fails in its
        // turn.
        EXPECT_TRUE(WritePageFile(path, page));
        return path;
    }

    // Optional, because the home is made in SetUp after the reset and not with the fixture. As the
    // first member it is destroyed last, so the folder outlives the host and the message recorder.
    std::optional<TempHome> home_;
    std::shared_ptr<RecordingHost> host_ = std::make_shared<RecordingHost>();
    std::string folder_;
    ScopedRecordingMessages messages_;
};

TEST_F(PageRendererTest, RecordedCallsLieWhereTheObjectsFormulasPutThem)
{
    // The two objects follow different rules: the description is a table with a frame and centred
    // text, while the caption is bare text. The caption has no text of its own, so it shows the
    // page's title.
    auto description = RendererObject(kClassPageDescription, 0.1f, 0.05f, 0.5f, 0.04f);
    description->TextJustify = 2;
    auto caption = RendererObject(kClassUserCaption, 0.25f, 0.9f, 0.5f, 0.05f);
    caption->TextJustify = 0;
    caption->FontSize = 12;
    const std::string file = WritePage("two.pag", 800, 600, false, {description, caption});
    // The recorder takes the place of a window: it has the size and resolution of a screen, but
    // keeps the list of calls instead of pixels.
    RecordingDrawContext dc(CapsForSize(800, 600, 96, 96));
    PageTarget target;
    target.Context = &dc;
    bool selected = false, failed = true;
    failed =
        RenderPage({pdkScreen, target, 0, file, 0, {0}, selected, false, 0, RendererSettings()})
            .Failed;
    ASSERT_FALSE(failed) << Messages(*messages_);
    // The frame of the description: its origin and length times the drawing
    // area (800 x 600, no margins), each rounded.
    const auto boxes = dc.CallsNamed("Rectangle");
    // One rectangle for two objects: the caption has frame type 1 too, yet no frame is drawn for
    // it.
    ASSERT_EQ(boxes.size(), 1u) << dc.Listing();
    // In numbers the frame is 80, 30, 480, 54. The right and bottom edges are rounded from the sum
    // of origin and length, not added up from rounded parts, so neighbouring objects keep common
    // edges.
    const DeviceBox frame{static_cast<int>(std::lround(0.1 * 800)),
                          static_cast<int>(std::lround(0.05 * 600)),
                          static_cast<int>(std::lround(0.1 * 800 + 0.5 * 800)),
                          static_cast<int>(std::lround(0.05 * 600 + 0.04 * 600))};
    EXPECT_EQ(boxes[0].Box, frame);
    const auto texts = dc.CallsNamed("TextOut");
    ASSERT_EQ(texts.size(), 2u) << dc.Listing();
    // The description, centred in the box one unit wider than the frame.
    EXPECT_EQ(texts[0].Text, "Test page of two objects");
    // Centred on its bottom edge: the frame's inner box (two units in) holds
    // one row of 21 units; the baseline is its bottom less D = 2.
    EXPECT_EQ(texts[0].State.TextAlign, static_cast<std::uint32_t>(taCenter | taBottom));
    // The middle is (80 + 480) / 2 = 280 and the height 54 - 2 - 1 = 51.
    EXPECT_EQ(texts[0].Points[0], QPoint((frame.Left + frame.Right) / 2, frame.Bottom - 2 - 1));
    // The title line: left-justified, at the object's top left corner and
    // from the current position, bold in the object's size scaled to the
    // screen (device scale = the smaller of 800 / 798 and 600 / 598).
    EXPECT_EQ(texts[1].Text, "Chart Title Line");
    // 0.25 x 800 = 200 and 0.9 x 600 = 540: no inner distance is added as in a table.
    EXPECT_EQ(texts[1].Points[0], QPoint(200, 540));
    EXPECT_EQ(texts[1].State.TextAlign, static_cast<std::uint32_t>(taLeft | taTop | taUpdateCP));
    EXPECT_EQ(texts[1].State.Font.Weight, 700);
    // 800 / 798 is about 1.0025 and 600 / 598 about 1.0033. The smaller one is used, so that the
    // page fits in both directions.
    EXPECT_FLOAT_EQ(CurrentPageDevice.DeviceScale, std::min(800.0f / 798, 600.0f / 598));
    // Nothing a painter selected is left behind.
    EXPECT_EQ(dc.Pen(), SolidPen(kBlack));
    EXPECT_EQ(dc.Brush(), HollowBrush());
    EXPECT_EQ(dc.Font(), DeviceDefaultFont());
    EXPECT_EQ(dc.SaveDepth(), 0);
    EXPECT_EQ(dc.TextAlign(), static_cast<std::uint32_t>(taLeft | taTop));
    EXPECT_FALSE(TheFontManager->CurrentFont());
}

TEST_F(PageRendererTest, FillersNotBuiltDrawNothingButTheFrame)
{
    // RendererObject type 19 (aspects table) has no filler here.
    std::int16_t aspectsTable = 0;
    // The loop runs downwards, so when several classes have the type the lowest id remains.
    // Catalogue ids run from 1 to 91.
    for (std::int16_t id = 91; id >= 1; --id)
        if (PageObjectKindOf(id)->ObjectType == 19)
            aspectsTable = id;
    ASSERT_GT(aspectsTable, 0);
    auto aspects = RendererObject(aspectsTable, 0.1f, 0.1f, 0.4f, 0.4f);
    const std::string file = WritePage("table.pag", 800, 600, false, {aspects});
    RecordingDrawContext dc(CapsForSize(800, 600, 96, 96));
    PageTarget target;
    target.Context = &dc;
    bool selected = false, failed = true;
    failed =
        RenderPage({pdkScreen, target, 0, file, 0, {0}, selected, false, 0, RendererSettings()})
            .Failed;
    // A missing filler is not an error: the page succeeds with the frame in place and no text
    // inside.
    EXPECT_FALSE(failed);
    EXPECT_EQ(dc.CountOf("Rectangle"), 1);
    EXPECT_EQ(dc.CountOf("TextOut"), 0);
    // An installed filler answers for its type.
    InstallTableFiller("DrawAspectsTable", [](const TableFillRequest&) {
        // The filler only describes a table of two columns; the renderer places and draws the
        // cells. Each column is given its right edge as a fraction of the width, then its
        // justification, where 1 means right.
        const auto t = AddPageTable(2);
        SetTableColumn(t, 1, 0.5f, 0, 0);
        SetTableColumn(t, 2, 1.0f, 1, 0);
        AddTableCell(t, 1, 1, "Sun", 0, 0, false);
        AddTableCell(t, 1, 2, "Moon", 0, 0, false);
    });
    // The first drawing's calls are dropped, so that the texts counted below come from the second.
    dc.Clear();
    failed =
        RenderPage({pdkScreen, target, 0, file, 0, {0}, selected, false, 0, RendererSettings()})
            .Failed;
    // The fillers are global, so they are removed before the checks: an ASSERT that fails leaves
    // the test at once and would skip a later clean-up.
    RemoveTableFillersAndPainters();
    const auto texts = dc.CallsNamed("TextOut");
    ASSERT_EQ(texts.size(), 2u);
    // A right-justified cell has a blank added behind its text, which keeps it off the column's
    // edge.
    EXPECT_EQ(texts[1].Text, "Moon ");
    EXPECT_EQ(texts[1].State.TextAlign, static_cast<std::uint32_t>(taRight | taBottom));
}

// Dates in page tables are written in the default calendar style, without
// the old/new style mark, except in the boxed chart details; the user's
// style is back once the page is drawn.
TEST_F(PageRendererTest, TableDatesTakeTheDefaultCalendarStyleButInBoxedDetails)
{
    std::int16_t boxedDetails = 0, aspectsTable = 0;
    // One pass finds both classes. As it runs downwards, the lowest id of each type wins.
    for (std::int16_t id = 91; id >= 1; --id) {
        if (PageObjectKindOf(id)->ObjectType == potChartDetailsBoxed)
            boxedDetails = id;
        if (PageObjectKindOf(id)->ObjectType == 19)
            aspectsTable = id;
    }
    ASSERT_GT(boxedDetails, 0);
    ASSERT_GT(aspectsTable, 0);
    // The year 1700 lies between 1500 and 1900, the range in which dates carry a style mark. The
    // default style is switched off, so that the user's setting and the default give different
    // texts.
    ValueTextOptions marks = CurrentValueTextOptions();
    marks.calendarUseDefault = false;
    marks.calendarYearRange0 = 1500;
    marks.calendarYearRange1 = 1900;
    SetValueTextOptions(marks);
    const std::string marked = FormatDateText(14, 3, 1700);
    // If the mark were missing here, both tables would show the same text and the comparison below
    // would prove nothing.
    ASSERT_NE(marked.find(" NS"), std::string::npos) << marked;
    // Both tables get the same filler with the same date, so a difference between their texts can
    // only come from the settings the renderer puts in place around each of them.
    const TableFiller writeDate = [](const TableFillRequest&) {
        const auto t = AddPageTable(1);
        SetTableColumn(t, 1, 1.0f, 0, 0);
        AddTableCell(t, 1, 1, FormatDateText(14, 3, 1700), 0, 0, false);
    };
    InstallTableFiller("DrawChartDataTable", writeDate);
    InstallTableFiller("DrawAspectsTable", writeDate);
    auto details = RendererObject(boxedDetails, 0.1f, 0.1f, 0.4f, 0.3f);
    auto aspects = RendererObject(aspectsTable, 0.1f, 0.5f, 0.4f, 0.3f);
    const std::string file = WritePage("dates.pag", 800, 600, false, {details, aspects});
    RecordingDrawContext dc(CapsForSize(800, 600, 96, 96));
    PageTarget target;
    target.Context = &dc;
    bool selected = false, failed = true;
    failed =
        RenderPage({pdkScreen, target, 0, file, 0, {0}, selected, false, 0, RendererSettings()})
            .Failed;
    RemoveTableFillersAndPainters();
    ASSERT_FALSE(failed) << Messages(*messages_);
    const auto texts = dc.CallsNamed("TextOut");
    ASSERT_EQ(texts.size(), 2u) << dc.Listing();
    // The blank in front is the padding of a left-justified cell. The boxed details come first
    // because that object was added first.
    EXPECT_EQ(texts[0].Text.toStdString(), " " + marked);
    // The expected text is the marked date cut off before " NS": the same day and year, only
    // without the mark.
    EXPECT_EQ(texts[1].Text.toStdString(), " " + marked.substr(0, marked.find(" NS")));
    // Both the option and a date formatted afresh are checked, so a restore that puts back only
    // part of the settings is noticed.
    EXPECT_FALSE(CurrentValueTextOptions().calendarUseDefault);
    EXPECT_EQ(FormatDateText(14, 3, 1700), marked);
}

TEST_F(PageRendererTest, HitTestFindsTheTopmostObjectUnderThePoint)
{
    // Two overlapping tables drawn in a chart window; the later is on top.
    auto first = RendererObject(kClassPageDescription, 0.1f, 0.1f, 0.5f, 0.2f);
    // In pixels the first table covers 80 to 480 across and 60 to 180 down, the second 320 to 640
    // and 90 to 210. The point (400, 100) lies in both, (100, 70) only in the first.
    auto second = RendererObject(kClassPageFileName, 0.4f, 0.15f, 0.4f, 0.2f);
    auto caption = RendererObject(kClassUserCaption, 0.0f, 0.0f, 1.0f, 1.0f); // a blank entry
    const std::string file = WritePage("overlap.pag", 800, 600, false, {first, second, caption});
    std::vector<std::int16_t> charts{0};
    bool incomplete = true;
    // No window number is passed: the view picks the window itself, and with none in use yet that
    // is window 1.
    ShowPageInChartView(pdkScreen, file, charts, incomplete, 0, RendererSettings());
    EXPECT_FALSE(incomplete);
    const int w = 1;
    ASSERT_EQ(PageWindows.WindowDrawnObjects[w].Count(), 3);
    // Each entry names the object it was drawn from.
    for (std::int16_t i = 1; i <= 3; ++i)
        EXPECT_EQ(PageWindows.WindowDrawnObjects[w].Objects[static_cast<size_t>(i - 1)].ObjectIndex,
                  i);
    // The number of the object being drawn is set only during the drawing. Left standing, it would
    // be given to entries recorded later.
    EXPECT_EQ(PageWindows.DrawingObjectIndex, 0);
    std::string name;
    // Inside both: the second (drawn later) answers.
    EXPECT_EQ(PageObjectAtPoint(w, 400, 100, name), 2);
    EXPECT_EQ(name, "Page File Name");
    // Inside the first only.
    EXPECT_EQ(PageObjectAtPoint(w, 100, 70, name), 1);
    EXPECT_EQ(name, "Page Description");
    // The caption covers the page but its entry is blank: nothing there.
    EXPECT_EQ(PageObjectAtPoint(w, 10, 550, name), 0);
    // Window 0 is not a chart window, so the point that finds an object in window 1 finds none
    // here.
    EXPECT_EQ(PageObjectAtPoint(0, 400, 100, name), 0);
    // The window shows the page: its caption and list entry.
    EXPECT_EQ(PageWindows.WindowCaption[w], "Test page of two objects: ");
    ASSERT_EQ(host_->list.size(), 1u);
    EXPECT_EQ(host_->list[0], "TP");
}

TEST(PageObjectAtPointTest, RoundAndTriangularObjectsAreHitInsideTheirShape)
{
    // There is no fixture here, so the test clears the global state itself, at the start and again
    // at the end.
    ResetProgramState();
    MakeStandardCatalogue();
    // The entries are written by hand instead of drawn, so the shapes are tested with round
    // numbers and without any painter.
    auto entry = [](std::int16_t id, int l, int t, int r, int b) {
        DrawnWheelRecord e;
        e.ObjectClassID = id;
        e.Left = l;
        e.Top = t;
        e.Right = r;
        e.Bottom = b;
        return e;
    };
    // The table is added first and lies under the other two, so a point that misses their shapes
    // still finds number 1.
    AddDrawnObject(4, entry(kClassPageDescription, 0, 0, 400, 300));
    AddDrawnObject(4, entry(kClassUniWheel, 100, 100, 300, 300)); // circle r 100 at (200, 200)
    AddDrawnObject(4, entry(8, 250, 0, 350, 100));                // half grid, object type 3
    ASSERT_EQ(PageObjectKindOf(8)->ObjectType, 3);
    std::string name;
    EXPECT_EQ(PageObjectAtPoint(4, 200, 200, name), 2);
    EXPECT_EQ(name, "UniWheel");
    // In the wheel's box corner but outside its circle: the table below.
    EXPECT_EQ(PageObjectAtPoint(4, 105, 105, name), 1);
    // Below the half grid's diagonal (x - left <= y - top): the grid.
    EXPECT_EQ(PageObjectAtPoint(4, 260, 50, name), 3);
    // Above it: the table below.
    EXPECT_EQ(PageObjectAtPoint(4, 340, 10, name), 1);
    EXPECT_EQ(PageObjectAtPoint(4, 500, 500, name), 0);
    ResetProgramState();
}

TEST_F(PageRendererTest, APageLackingChartsOpensTheSelectionWindowAndDrawsNothing)
{
    PageClass page;
    page.InitNewPage();
    page.NumCharts = 2;
    page.Description = "Synastry";
    page.SetChartPlacementDesc(1, "Inner");
    page.SetChartPlacementDesc(2, "Outer");
    const std::string file = folder_ + "bi.pag";
    ASSERT_TRUE(WritePageFile(file, page));
    // Entry 0 is unused, so the list names one chart where the page needs two.
    std::vector<std::int16_t> charts{0, 5};
    bool incomplete = false;
    ShowPageInChartView(pdkScreen, file, charts, incomplete, 0, RendererSettings());
    EXPECT_TRUE(incomplete);
    // The list is brought to the unused entry plus the two places the page has, so the selection
    // window can fill them in.
    EXPECT_EQ(charts.size(), 3u);
    EXPECT_EQ(host_->multiWheelCaption, "Synastry");
    // Each row is the place's description, a tab and the chart's name. Both names are empty, the
    // first because no chart with id 5 exists in this test.
    EXPECT_EQ(host_->multiWheelRows, (std::vector<std::string>{"Inner\t", "Outer\t"}));
    EXPECT_EQ(MultiWheelChartCount, 2);
    // Nothing is recorded as drawn: the page waits until its charts have been chosen.
    EXPECT_EQ(PageWindows.WindowDrawnObjects[1].Count(), 0);
}

TEST_F(PageRendererTest, RedrawOfAPageThatGainedChartsIsRefused)
{
    const std::string file = WritePage("one.pag", 800, 600, false, {});
    // The window is marked as showing a page without charts. The file is then replaced by one that
    // needs a chart, as if the page had been edited while its window was open.
    PageWindows.WindowChartCount[3] = 0;
    PageClass page;
    page.InitNewPage(); // one chart now
    ASSERT_TRUE(WritePageFile(file, page));
    PageTarget target;
    // The start value is the opposite of what is expected, so the check passes only if the call
    // really reports a failure.
    bool selected = true, failed = false;
    // The window is filled with a colour that a page would not leave, so the pixel check at the
    // end shows that the refusal came before the window was cleared.
    host_->buffers[3].Cls(0x123456);
    failed =
        RenderPage({pdkScreen, target, 3, file, 0, {0, 1}, selected, false, 0, RendererSettings()})
            .Failed;
    EXPECT_TRUE(failed);
    EXPECT_NE(Messages(*messages_).find("Cannot Redraw"), std::string::npos);
    EXPECT_EQ(host_->buffers[3].Image().pixelColor(5, 5), QColorOf(0x123456));
}

// A damaged page file says so once, as the reader's "Open Error"; a missing
// one is the draw error "File not found".
TEST_F(PageRendererTest, ADamagedPageIsReportedOnceAndAMissingOneAsNotFound)
{
    const std::string damaged = folder_ + "damaged.pag";
    // The file exists but holds only one repeated byte, so it can be opened and is then rejected
    // by the reader.
    WriteFileBytes(damaged, std::string(400, '\x05'));
    messages_->Clear();
    PageTarget target;
    bool failed =
        RenderPage({pdkScreen, target, 0, damaged, 0, {0}, false, false, 0, RendererSettings()})
            .Failed;
    EXPECT_TRUE(failed);
    // Exactly one message: the renderer must not add a draw error of its own to the one the page
    // reader has already shown.
    ASSERT_EQ(messages_->shown.size(), 1u) << Messages(*messages_);
    EXPECT_EQ(messages_->Last().title, "Open Error");

    // The recorder is cleared again, so the count below belongs to the missing file alone.
    messages_->Clear();
    failed = RenderPage({pdkScreen,
                         target,
                         0,
                         folder_ + "missing.pag",
                         0,
                         {0},
                         false,
                         false,
                         0,
                         RendererSettings()})
                 .Failed;
    EXPECT_TRUE(failed);
    ASSERT_EQ(messages_->shown.size(), 1u) << Messages(*messages_);
    EXPECT_NE(messages_->Last().text.find("File not found"), std::string::npos)
        << Messages(*messages_);
}

TEST_F(PageRendererTest, ChoosingAFormat)
{
    PageClass page;
    page.InitNewPage();
    page.GetFormat(1)->XPixels = 800;
    page.GetFormat(1)->YPixels = 600;
    // Cloned, so that each format is an object of its own: the height set on the third must not
    // change the other two.
    page.AddFormat(page.GetFormat(1)->Clone());
    page.AddFormat(page.GetFormat(1)->Clone());
    page.GetFormat(3)->YPixels = 900;
    std::string sizes;
    // Both flags start at the opposite of the expected value, so the checks show that the call
    // sets them.
    bool printerOnly = true, screenOnly = false;
    // Equal scores keep the lower number; a valid preferred format wins.
    EXPECT_EQ(ChooseFormat(pdkScreen, page, 0, 0, sizes, printerOnly, screenOnly), 1);
    EXPECT_FALSE(printerOnly);
    EXPECT_TRUE(screenOnly);
    // The sizes are listed with a tab between them, each 95 wider and 19 taller than its format:
    // 800 + 95 = 895, 600 + 19 = 619 and 900 + 19 = 919.
    EXPECT_EQ(sizes, "895x619\t895x619\t895x919");
    EXPECT_EQ(ChooseFormat(pdkScreen, page, 3, 0, sizes, printerOnly, screenOnly), 3);
    // Format 4 does not exist, so the wish is ignored and the choice falls back to the best score,
    // which is format 1.
    EXPECT_EQ(ChooseFormat(pdkScreen, page, 4, 0, sizes, printerOnly, screenOnly), 1);
    // On a metafile the tallest format fits best.
    EXPECT_EQ(ChooseFormat(pdkMetafileFile, page, 0, 0, sizes, printerOnly, screenOnly), 3);
}

TEST_F(PageRendererTest, APrinterOnlyPageOnScreenIsFittedAsForAPrinter)
{
    const std::string file =
        WritePage("printer.pag", 850, 1100, true,
                  {RendererObject(kClassPageDescription, 0.1f, 0.1f, 0.8f, 0.05f)});
    PageTarget target;
    const RenderResult drawn =
        RenderPage({pdkScreen, target, 2, file, 0, {0}, false, true, 0, RendererSettings()});
    EXPECT_FALSE(drawn.Failed);
    // With no screen format in the page the printer format is used in the window, and the window
    // keeps a mark of it.
    EXPECT_TRUE(PageWindows.WindowPrinterOnly[2]);
    EXPECT_EQ(PageWindows.WindowViewType[2], 1);
    EXPECT_EQ(drawn.SizeList, ""); // no screen format to list
    // The page was really drawn and not just accepted: its one object has an entry for the hit
    // test.
    EXPECT_EQ(PageWindows.WindowDrawnObjects[2].Count(), 1);
}

TEST(FitTableObjectTest, ShrinksToTheLinesAndStaysOnThePage)
{
    MakeStandardCatalogue();
    // "Points List - Flexible" (type 10): flags 0x4007F, two fixed lines.
    PageObject o;
    o.ObjectClassID = 12;
    ASSERT_EQ(o.POClass()->ObjectType, 10);
    o.TextLines = 14;
    o.HorzBlocks = 1;
    o.YRatio = 1.0f;
    o.SetOrigin(1, 0.2f);
    o.SetOrigin(2, 0.3f);
    o.SetLength(1, 0.4f);
    o.SetLength(2, 0.5f);
    // With this set, a shrunken table keeps its bottom edge and moves its top down. Origin 0.3 and
    // length 0.5 put that edge at 0.8.
    o.AnchorBottom = true;
    const int fixed = o.POClass()->DefaultFixedLines; // title on
    const int available = static_cast<int>(std::floor(14.0 / 1 - 0.01)) + fixed + 1;
    float rowScale = 0;
    FitTableObject(o, 5, rowScale);
    // For 5 lines that is 5.5 / 16.5, one third. The table becomes about 0.167 high and its top
    // moves to about 0.633. The half line is added on both sides, so a table with all 16 lines
    // keeps its full height.
    const double f = (5 + 0.5) / (available + 0.5);
    EXPECT_NEAR(rowScale, f, 1e-6);
    EXPECT_NEAR(o.Length(2), 0.5 * f, 1e-6);
    EXPECT_NEAR(o.Origin(2) + o.Length(2), 0.8, 1e-6); // the bottom edge stays
    // Larger than the page and past its right edge: moved and cut back.
    PageObject big;
    big.ObjectClassID = 48;
    big.SetOrigin(1, 0.7f);
    big.SetOrigin(2, -0.2f);
    big.SetLength(1, 0.5f);
    // The height of 1.4 is cut to the whole page, 1.0, and the top at -0.2 then has to move to 0.
    // Across, 0.7 + 0.5 reaches 1.2, so the object moves left to 0.5 and keeps its width.
    big.SetLength(2, 1.4f);
    FitTableObject(big, 1, rowScale);
    EXPECT_FLOAT_EQ(big.Length(2), 1.0f);
    EXPECT_FLOAT_EQ(big.Origin(2), 0.0f);
    EXPECT_FLOAT_EQ(big.Origin(1), 0.5f);
    ResetProgramState();
}

TEST_F(PageRendererTest, APainterThatThrowsLeavesNothingChangedBehind)
{
    std::int16_t gridClass = 0;
    std::int16_t aspectsTable = 0;
    for (std::int16_t id = 91; id >= 1; --id) {
        if (PageObjectKindOf(id)->ObjectType == 2)
            gridClass = id;
        if (PageObjectKindOf(id)->ObjectType == 19)
            aspectsTable = id;
    }
    // A chart in slot 1 with its own point file; the table object names
    // another one for its drawing only.
    ChartSlot(1).ChartId = NextChartId();
    ChartSlot(1).PointFile = "own";
    auto table = RendererObject(aspectsTable, 0.1f, 0.1f, 0.3f, 0.3f);
    table->SetPointsFile(1, "object's");
    auto grid = RendererObject(gridClass, 0.5f, 0.1f, 0.3f, 0.3f);
    PageClass page;
    page.InitNewPage();
    page.Description = "Throwing painters";
    PageFormat& f = *page.GetFormat(1);
    f.SetAllMargins(0);
    // The order matters: the table that throws comes first and the grid second, so the missing
    // grid shows that the drawing stopped.
    f.SetNumObjects(0, false);
    f.AddObject(table);
    f.AddObject(grid);
    const std::string file = folder_ + "throws.pag";
    ASSERT_TRUE(WritePageFile(file, page));
    std::string seenPointFile;
    // This filler disturbs as much as it can before it throws: it selects a pen, saves a state
    // without restoring it and changes the pen scale. The renderer has to undo all of it on the
    // way out. The point file is noted first, to show that the object's own file was in force
    // during the drawing.
    InstallTableFiller("DrawAspectsTable", [&](const TableFillRequest& r) {
        seenPointFile = ChartSlot(r.FirstSlot).PointFile;
        r.Dc->SelectPen(SolidPen(0xFF, 9));
        r.Dc->Save();
        CurrentPageDevice.PenScale = 99;
        throw std::runtime_error("table failed");
    });
    RecordingDrawContext dc(CapsForSize(800, 600, 96, 96));
    PageTarget target;
    target.Context = &dc;
    bool selected = false, failed = false;
    // The pen scale is read straight after the drawing, inside the same expression, so that no
    // later call can have put it right in the meantime.
    const float penScale = [&] {
        failed = RenderPage({pdkScreen,
                             target,
                             0,
                             file,
                             0,
                             {0, ChartSlot(1).ChartId},
                             selected,
                             false,
                             0,
                             RendererSettings()})
                     .Failed;
        return CurrentPageDevice.PenScale;
    }();
    RemoveTableFillersAndPainters();
    EXPECT_TRUE(failed);
    EXPECT_EQ(seenPointFile, "object's");
    EXPECT_EQ(ChartSlot(1).PointFile, "own");
    // The value 99 is gone and the pen scale equals the device scale again.
    EXPECT_FLOAT_EQ(penScale, CurrentPageDevice.DeviceScale);
    EXPECT_EQ(dc.Pen(), SolidPen(kBlack));
    EXPECT_EQ(dc.SaveDepth(), 0);
    ASSERT_FALSE(messages_->shown.empty());
    // The exception does not leave RenderPage: it becomes a message and the failed result.
    EXPECT_EQ(messages_->Last().title, "Draw Error");
    // The grid after the failing table was not drawn: the page ended.
    EXPECT_EQ(dc.CountOf("Rectangle"), 0);
}

// A page is drawn with the settings its command took when it started:
// changes to the program settings made after that do not reach the painters.
TEST_F(PageRendererTest, PaintersDrawWithTheSettingsTheCommandTook)
{
    std::int16_t gridClass = 0;
    for (std::int16_t id = 91; id >= 1; --id)
        if (PageObjectKindOf(id)->ObjectType == 2)
            gridClass = id;
    ChartSlot(1).ChartId = NextChartId();
    const std::string file =
        WritePage("grid.pag", 800, 600, false, {RendererObject(gridClass, 0.1f, 0.1f, 0.5f, 0.5f)});
    // The values 3 and the dotted format are in force while the options are taken and are changed
    // straight after. A painter that read the program settings itself would see 7 and the other
    // format.
    ProgramSettings.FilterMaxOrb = 3;
    ProgramSettings.CaptionDateFormat = "dd.mm.yyyy";
    const RenderOptions options = RendererSettings();
    ProgramSettings.FilterMaxOrb = 7;
    ProgramSettings.CaptionDateFormat = "yyyy-mm-dd";
    // The accessor returns the live set of painters, so a copy is kept to put back after the
    // drawing.
    const PageObjectPainters saved = InstalledPagePainters();
    // A value that no setting has here: if the painter were never called, the comparison with 3
    // would fail instead of passing unnoticed.
    float orbSeen = -1;
    std::string formatSeen;
    InstalledPagePainters().DrawGridPage = [&](DrawContext&, const PageObject&,
                                               const std::vector<int>&, bool,
                                               const PageSettings& settings) {
        orbSeen = settings.FilterMaxOrb;
        formatSeen = settings.CaptionDateFormat;
        return GridLayoutRecord{};
    };
    RecordingDrawContext dc(CapsForSize(800, 600, 96, 96));
    PageTarget target;
    target.Context = &dc;
    const bool failed =
        RenderPage(
            {pdkScreen, target, 0, file, 0, {0, ChartSlot(1).ChartId}, false, false, 0, options})
            .Failed;
    InstalledPagePainters() = saved;
    EXPECT_FALSE(failed) << Messages(*messages_);
    EXPECT_FLOAT_EQ(orbSeen, 3);
    EXPECT_EQ(formatSeen, "dd.mm.yyyy");
}

// Footer texts (the page description, the date stamp ...) grow with the
// page on the screen: a page drawn three times as large has them three times
// as tall.
TEST_F(PageRendererTest, FooterTextsScaleWithThePage)
{
    auto description = RendererObject(kClassPageDescription, 0.1f, 0.05f, 0.5f, 0.04f);
    const std::string file = WritePage("footer.pag", 800, 600, false, {description});
    // Draws the same file on a context of the given size and returns the font height of its first
    // text. Without any text it returns 0, which the check on the small page catches.
    auto heightAt = [&](int width, int height) {
        RecordingDrawContext dc(CapsForSize(width, height, 96, 96));
        PageTarget target;
        target.Context = &dc;
        EXPECT_FALSE(
            RenderPage({pdkScreen, target, 0, file, 0, {0}, false, false, 0, RendererSettings()})
                .Failed)
            << Messages(*messages_);
        const auto texts = dc.CallsNamed("TextOut");
        return texts.empty() ? 0 : texts[0].State.Font.Height;
    };
    const int small = heightAt(800, 600);
    const int large = heightAt(2400, 1800);
    ASSERT_GT(small, 0);
    // The screen's bitmap sizes round small texts up a little.
    EXPECT_GT(large, 2 * small) << small << " then " << large;
}

TEST_F(PageRendererTest, CaptionTextsOfTheFooterKinds)
{
    // The function is called directly, without a page file or a context, since these texts depend
    // only on the page, the object and the path.
    PageClass page;
    page.Description = "Natal";
    PageObject o;
    EXPECT_EQ(PageFooterText(potProducedBy, page, o, ""), "Produced by Zenthra");
    EXPECT_EQ(PageFooterText(potVersionLine, page, o, ""), "Zenthra v " ZN_VERSION_STRING);
    // Only the last part of the path is shown, so the folders of the user do not appear on the
    // page.
    EXPECT_EQ(PageFooterText(potPageFileName, page, o, "/home/u/Pages/Natal.pag"), "Natal.pag");
    EXPECT_EQ(PageFooterText(potPageDescription, page, o, ""), "Natal");
}

TEST_F(PageRendererTest, MetafileCopiesLeaveOutCaptionsWhenAsked)
{
    auto caption = RendererObject(kClassUserCaption, 0.1f, 0.1f, 0.5f, 0.05f);
    // The caption has a text of its own here, so it would be drawn in place of the page's title if
    // captions were included.
    caption->UserCaption = "My caption";
    auto version = RendererObject(kClassVersion, 0.1f, 0.3f, 0.5f, 0.05f);
    const std::string file = WritePage("captions.pag", 800, 600, false, {caption, version});
    RenderOptions options = RendererSettings();
    options.Output.CopyIncludeCaptions = false;
    RecordingDrawContext dc(CapsForSize(800, 600, 96, 96));
    PageTarget target;
    target.Context = &dc;
    RenderPage({pdkMetafileClipboard, target, 0, file, 0, {0}, false, false, 0, options});
    for (const auto& t : dc.CallsNamed("TextOut"))
        EXPECT_NE(t.Text, "My caption");
    // The count is the stricter check: the loop above also passes when nothing was drawn at all,
    // and then says nothing about the version line.
    EXPECT_EQ(dc.CountOf("TextOut"), 0); // the version line is a caption too
}

TEST_F(PageRendererTest, RedrawingAnOlderWindowKeepsTheOtherCaptions)
{
    PageClass page;
    page.InitNewPage();
    page.NumCharts = 0;
    // The windows are recorded directly, without drawing, as only the records matter here. Each
    // gets its own description, so a caption written to the wrong window can be recognised.
    for (int w = 1; w <= 15; ++w) {
        page.Description = "Page " + std::to_string(w);
        RecordWindowPage("p.pag", page, w, {0}, false);
    }
    page.Description = "Again";
    RecordWindowPage("p.pag", page, 3, {0}, true);
    EXPECT_EQ(PageWindows.WindowCaption[3], "Again: ");
    // The windows next to number 3, the first and the last are looked at, where a shifted or
    // emptied list would show.
    for (int w : {1, 2, 4, 15})
        EXPECT_EQ(PageWindows.WindowCaption[static_cast<size_t>(w)],
                  "Page " + std::to_string(w) + ": ");
}

// pdfinfo and pdftotext of poppler-utils read the printed file.
std::string RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess p;
    // The arguments go to the program as a list and not through a shell, so blanks in the path
    // need no quoting.
    p.start(tool, arguments);
    // Waits at most 20 seconds. If the tool does not start or hangs, the text returned is empty or
    // cut short, and the check on it fails instead of the test run standing still.
    p.waitForFinished(20000);
    return p.readAllStandardOutput().toStdString();
}

TEST_F(PageRendererTest, PrintedToPdfWithItsPagesOrientationAndTexts)
{
    // Both tools are looked up first and the test is skipped without them, so a machine that lacks
    // them does not report a failure.
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "pdfinfo / pdftotext (poppler-utils) not installed";
    auto description = RendererObject(kClassPageDescription, 0.05f, 0.05f, 0.9f, 0.06f);
    auto version = RendererObject(kClassVersion, 0.05f, 0.85f, 0.5f, 0.05f);
    auto caption = RendererObject(kClassUserCaption, 0.05f, 0.5f, 0.9f, 0.05f);
    caption->FontSize = 14;
    // Wider than tall: printed landscape.
    const std::string file =
        WritePage("print.pag", 1100, 850, true, {description, version, caption});
    const std::string pdf = folder_ + "page.pdf";
    PdfPrintFile job(pdf, 300);
    // The job supplies the target, so it must stay alive until the drawing is done and the file is
    // committed.
    PageTarget target = job.Target();
    bool selected = false, failed = true;
    failed =
        RenderPage({pdkPrinter, target, 0, file, 0, {0}, selected, false, 0, RendererSettings()})
            .Failed;
    ASSERT_FALSE(failed) << Messages(*messages_);
    // Only the commit puts the finished print under its name, so the tools can read the file from
    // here on.
    ASSERT_TRUE(job.Commit());
    EXPECT_EQ(host_->status.back(), "Sending to printer...");
    const std::string info = RunTool(pdfinfo, {QString::fromStdString(pdf)});
    std::smatch m;
    ASSERT_TRUE(std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))"))) << info;
    EXPECT_EQ(m[1].str(), "1");
    // A4 landscape: about 842 x 595 points, wider than tall.
    ASSERT_TRUE(std::regex_search(info, m, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+))")))
        << info;
    // A4 is 297 x 210 mm: 297 / 25.4 x 72 = 841.89 and 210 / 25.4 x 72 = 595.28 points. The paper
    // stays A4 although the page's own sides are 1100 to 850; only the orientation follows from
    // them.
    EXPECT_NEAR(std::stod(m[1].str()), 841.89, 1.0);
    EXPECT_NEAR(std::stod(m[2].str()), 595.28, 1.0);
    // The dash sends the extracted text to standard output, where RunTool collects it, instead of
    // to a file.
    const std::string text = RunTool(pdftotext, {QString::fromStdString(pdf), "-"});
    EXPECT_NE(text.find("Test page of two objects"), std::string::npos) << text;
    EXPECT_NE(text.find("Zenthra v " ZN_VERSION_STRING), std::string::npos) << text;
    EXPECT_NE(text.find("Chart Title Line"), std::string::npos) << text;
}

TEST_F(PageRendererTest, AWheelDesignThatFailsToLoadFailsThePageAndAbortsTheJob)
{
    auto description = RendererObject(kClassPageDescription, 0.05f, 0.05f, 0.9f, 0.06f);
    auto wheel = RendererObject(kClassUniWheel, 0.5f, 0.5f, 0.6f, 0.6f);
    // The designs folder made in SetUp is empty, so no wheel file can be found. The description
    // before it can be drawn, which makes this a failure in the middle of a page.
    wheel->WheelFile = "no such design";
    const std::string file = WritePage("wheel.pag", 850, 1100, true, {description, wheel});
    const std::string pdf = folder_ + "wheel.pdf";
    // Something is already stored under the name, so the test can tell whether a failed print
    // destroys it.
    WriteFileBytes(pdf, "an earlier print");
    PdfPrintFile job(pdf, 150);
    PageTarget target = job.Target();
    bool selected = false, failed = false;
    failed =
        RenderPage({pdkPrinter, target, 0, file, 0, {0}, selected, false, 0, RendererSettings()})
            .Failed;
    EXPECT_TRUE(failed);
    EXPECT_FALSE(messages_->shown.empty()); // the failure is reported
    EXPECT_TRUE(job.Aborted());
    // An aborted job refuses the commit, so half a page never replaces the file that was there.
    EXPECT_FALSE(job.Commit());
    EXPECT_EQ(ReadFileBytes(pdf), "an earlier print");
}

} // namespace
} // namespace zn::test
