// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "../ui_pictures.h"
#include "calc/aspects/aspect_set.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_columns.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/messages/event_pump.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/text/regional_settings.h"
#include "core/values/chart_points.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "platform/process_runner.h"
#include "reports/interpretations/interp_file.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/line_scroll_view.h"
#include "ui/print/qprinter_port.h"
#include "ui/views/dynamic_view.h"

namespace zn::test {
namespace {

using test::kShippedColours;

// Builds "~|" followed by two decimal digits for each point, with no separator, so 7 becomes "07"
// and 12 becomes "12". Point numbers must lie between 0 and 99; outside that range the characters
// would no longer be digits.
std::string PointList(std::initializer_list<int> points)
{
    std::string text = "~|";
    for (int p : points) {
        text += static_cast<char>('0' + p / 10);
        text += static_cast<char>('0' + p % 10);
    }
    return text;
}

// A real run of the engine: transits of the Sun to Pluto and the Moon to a
// natal chart of 1990-06-15 12:30 UT at 52N31 13E24 over March 2024, exact
// hits with entering and leaving, shown in an 800 x 600 window.
class DynamicViewTest : public CalcTest {
  protected:
    // Runs one complete report before each test body, so the tests start from a finished run with
    // its window open. A fatal assertion here makes GoogleTest skip the body, but TearDown still
    // runs.
    void SetUp() override
    {
        CalcTest::SetUp();
        home_.emplace(ZN_RESOURCES_DIR);
        // The settings file sits inside the temporary home, so it has to be named after home_
        // exists and before the view is built and run.
        MainSettingsFile = *home_ / "Zenthra9.ini";
        SetSwissEphPath(EphemerisFolder(), CalcOptions());
        InitVocabulary();
        InitBuiltinTables();
        FolderPaths[fpPointsColors] = kShippedColours;
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        std::int16_t status = 0;
        LoadColourFile(kShippedColours + "elements.csg", SignColours, 14, status);
        LoadColourFile(kShippedColours + "tradit.cpt", PointColours, 100, status);
        ProgramSettings.TrueNode = false;
        ProgramSettings.UseTrueObliquity = true;
        ProgramSettings.BackColor = 0xFFFFFF;
        calc_ = CalcOptions();

        ChartRecord record;
        record.Details.Name = "Natal";
        record.Details.DateTime.year = 1990;
        record.Details.DateTime.month = 6;
        record.Details.DateTime.day = 15;
        record.Details.DateTime.hour = 12;
        record.Details.DateTime.minute = 30;
        record.Details.Latitude = 52.0f + 31.0f / 60;
        // Degrees and minutes become decimal degrees, and east is negative here: 13E24 gives -(13
        // + 24/60) = -13.4, while 52N31 gives about 52.517.
        record.Details.Longitude = -(13.0f + 24.0f / 60);
        record.HouseSystem = 5;
        radixSlot_ = CalcRadixChart(record, "", EventList{}, "", 0, 0, calc_);
        ASSERT_GT(radixSlot_, 0);
        // Aspect records count from 1. Only the first five stay enabled, and the tables are built
        // after this loop so that they reflect the choice.
        for (int a = 1; a <= CurrentAspectSet.Count; ++a)
            CurrentAspectSet.Record(a).Enabled = a <= 5;
        BuildAspectTables();
        DynamicState.DynamicPointFiles[0] =
            PointList({ptSun, ptMoon, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn, ptUranus,
                       ptNeptune, ptPluto});
        // The same ten points as in entry 0, plus the node, the ascendant and the MC.
        DynamicState.DynamicPointFiles[2] =
            PointList({ptSun, ptMoon, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn, ptUranus,
                       ptNeptune, ptPluto, ptNorthNode, ptAscendant, ptMC});
        DynamicState.DynamicPointFiles[3] = "standard";
        DynamicState.DynamicPointFiles[4] = "standard";
        DynamicState.RunUsesRadix = DynamicState.RunUsesTransits = true;
        // Clears every switch first, so that only the two set below are on. Filling after them
        // would wipe them out. On is stored as -1, not 1.
        DynamicState.DynamicSwitches.fill(0);
        DynamicState.DynamicSwitches[dsTransitsToRadix] = -1;
        DynamicState.DynamicSwitches[dsEnteringLeaving] = -1;
        // A reference into the shared state: the values set here are the ones the run reads, and a
        // test can change the block later for a second run.
        DynamicRequestBlock& b = DynamicState.Blocks[drtReport];
        b.StartDate.year = 2024;
        b.StartDate.month = 3;
        b.StartDate.day = 1;
        b.Period = 1;
        b.PeriodCode = dpuMonths;
        b.Latitude = record.Details.Latitude;
        b.Longitude = record.Details.Longitude;
        b.ZoneOffset = 0;

        // The window is sized and shown before the run, because the run reports into it and its
        // height decides how many lines make a page.
        view_ = std::make_unique<DynamicView>();
        view_->resize(800, 600);
        view_->show();
        DynamicRunContext context{DynamicState, calc_};
        context.selectionFolder = "/nonexistent/";
        RunDynamicReportInView(*view_, drtReport, ChartSlot(radixSlot_).ChartId, 0, false, context);
        // Nothing may have been reported up to here, so a later check for an empty message list
        // speaks about the test's own actions.
        ASSERT_TRUE(messages->shown.empty());
    }

    // The view goes first, while the temporary home still exists, so that nothing it does on
    // destruction finds its folder gone.
    void TearDown() override
    {
        view_.reset();
        home_.reset();
    }

    // Sends the press and release to the page widget inside the line view, not to the window. Both
    // are handled before the call returns, so a test can check the effect on its next line.
    void Key(int key) { QTest::keyClick(view_->Lines()->Page(), static_cast<Qt::Key>(key)); }

    // Draws the whole page anew and returns a deep copy, which later drawing cannot alter. This is
    // the reference that scrolled pages are compared with.
    QImage FullRedraw()
    {
        view_->Lines()->Redraw(false);
        return view_->Lines()->Picture().copy();
    }

    ScopedRegionalSettings regional_{false, true};
    std::optional<TempHome> home_;
    CalcSettings calc_;
    // 0 means no chart yet; SetUp insists on a positive slot before it looks up the chart's id.
    int radixSlot_ = 0;
    std::unique_ptr<DynamicView> view_;
};

TEST_F(DynamicViewTest, TheRunFillsTheWindowAndTheFinishedReportIsShown)
{
    const DynamicReportClass& report = *DynamicReport;
    // Several tests scroll well into the report, so it must be longer than a few pages for their
    // positions to exist.
    ASSERT_GT(report.TranLines(), 3 * view_->LinesPerPage());
    EXPECT_EQ(view_->Lines()->LineCount(), report.TranLines());
    // The scroll bar counts the lines above the page, so its maximum leaves one full page: 200
    // lines at 40 a page would give 160.
    EXPECT_EQ(view_->Lines()->ScrollBar()->maximum(), report.TranLines() - view_->LinesPerPage());
    EXPECT_EQ(view_->findChild<QLineEdit*>("Type")->text(), "Finished");
    EXPECT_TRUE(view_->findChild<QPlainTextEdit*>("Rep")->toPlainText().contains("Natal"));
    EXPECT_EQ(view_->SortBox()->currentIndex(), 0);
    EXPECT_FALSE(view_->Button("Cancel")->isEnabled());
    EXPECT_TRUE(view_->Button("Quit")->isEnabled());
    EXPECT_TRUE(view_->Button("Info")->isEnabled());
    // Lines are numbered from 1, so 0 means that none is selected.
    EXPECT_EQ(view_->SelectedLine(), 0);
    EXPECT_EQ(DynamicState.DynamicReportColumns.Count, 11);

    // Each whole line of the page carries ink of its text; the strip below
    // the last whole line is empty.
    const QImage& picture = view_->Lines()->Picture();
    const int lineHeight = view_->Lines()->DeviceLineHeight();
    // Row r covers the pixels from r * lineHeight up to, but not including, the next row's start:
    // with a height of 16, row 2 is 32 to 47. Every second pixel across is enough to tell text
    // from an empty row.
    for (int row = 0; row < view_->LinesPerPage(); ++row) {
        int ink = 0;
        for (int y = row * lineHeight; y < (row + 1) * lineHeight; ++y) {
            for (int x = 0; x < picture.width(); x += 2)
                ink += qGray(picture.pixel(x, y)) < 128;
        }
        EXPECT_GT(ink, 20) << "row " << row;
    }
    view_->SelectLine(5);
    // Lets pending paint events run, so that the grabbed window shows the new selection.
    QTest::qWait(20);
    const QImage shot = view_->grab().toImage();
    shot.save(QString::fromStdString(ArtifactPath("dynamic_view.png")));
    KeepRender(shot, "dynamic_view.png");
}

// Counts the pixels darker than grey 160 over the whole picture. The number means little by
// itself; it serves to compare two drawings of the same page, such as bold against plain.
int Ink(const QImage& picture)
{
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ink += qGray(picture.pixel(x, y)) < 160;
    }
    return ink;
}

// A click on Cancel while the run lets the window's events run (through the
// program's event pump) stops the run at once: the report keeps the hits of
// the steps done, the header says where it stopped, and the window is usable.
class ClickingEventPump : public EventPump {
  public:
    explicit ClickingEventPump(QPushButton* button) : button_(button) {}
    void RunPendingEvents() override
    {
        ++pumped;
        // The equality makes this a single click, on the third call. The click runs the button's
        // handler at once, inside the run that is pumping events. If the button is disabled at
        // that moment, no click follows later.
        if (pumped == 3 && button_->isEnabled())
            button_->click();
    }
    int pumped = 0;

  private:
    // Not owned: the button belongs to the view, which must outlive the time the pump is
    // installed.
    QPushButton* button_;
};

TEST_F(DynamicViewTest, CancelClickedDuringTheRunStopsIt)
{
    // Taken from the one-month run of SetUp, because the second run replaces the report's lines.
    const int wholeLines = DynamicReport->TranLines();
    DynamicState.Blocks[drtReport].Period = 12;
    auto pump = std::make_shared<ClickingEventPump>(view_->Button("Cancel"));
    // Installed only now, so the count covers this run alone and not the one in SetUp.
    InstallEventPump(pump);
    DynamicRunContext context{DynamicState, calc_};
    context.selectionFolder = "/nonexistent/";
    RunDynamicReportInView(*view_, drtReport, ChartSlot(radixSlot_).ChartId, 0, false, context);
    // Removes the pump before any check can end the test, so no later test clicks a button that is
    // gone. The local pointer keeps the object alive for reading its count.
    InstallEventPump(nullptr);
    EXPECT_GE(pump->pumped, 3);
    EXPECT_TRUE(DynamicState.DynamicRunStopped);
    EXPECT_LT(DynamicReport->TranLines(), wholeLines); // a year's run, stopped in its first days
    EXPECT_TRUE(view_->findChild<QPlainTextEdit*>("Rep")->toPlainText().contains(
        "Report was stopped at " + QString::fromStdString(DynamicReport->EndDate())));
    EXPECT_FALSE(view_->Button("Cancel")->isEnabled());
    EXPECT_TRUE(view_->Button("Quit")->isEnabled());
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(DynamicViewTest, TheStyleSwitchesRedrawThePage)
{
    view_->SetTopLine(30);
    view_->SelectLine(32);
    const int bold = Ink(view_->Lines()->Picture());
    for (QCheckBox* box : view_->findChildren<QCheckBox*>()) {
        if (box->text() == "&Bold Text")
            box->click();
    }
    EXPECT_EQ(DynamicState.DynBoldOn, 0);
    const int plain = Ink(view_->Lines()->Picture());
    // Plain text must lose over a tenth of the ink: if bold drew 10000 dark pixels, plain has to
    // stay under 9000. A merely different picture would not pass.
    EXPECT_LT(plain, bold * 9 / 10);
    // The page stays where it was, and so does the selection.
    EXPECT_EQ(view_->TopLine(), 30);
    EXPECT_EQ(view_->SelectedLine(), 32);
    int told = 0;
    // Counts how often the view announces a change: a click on the box must do so once, while the
    // refresh further down must not.
    view_->displaySwitchesChanged = [&] { ++told; };
    view_->GlyphsBox()->click();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(view_->Lines()->Picture() == QImage());
    // The eclipse list window's change comes back without telling it again.
    DynamicState.DynGlyphsOn = -1;
    view_->NotifyCheckboxChange();
    EXPECT_TRUE(view_->GlyphsBox()->isChecked());
    EXPECT_EQ(told, 1);
}

TEST_F(DynamicViewTest, AScrolledPageEqualsAFullRedraw)
{
    const int page = view_->LinesPerPage();
    // The distances lie on both sides of a full page. With 40 rows, a move of 39 keeps one old row
    // in view, 40 keeps none, and 45 skips five lines altogether; each is tried in both
    // directions.
    for (int move : {0, 1, -1, page, -page, page + 5, -(page + 5), page - 1, -(page - 1)}) {
        view_->SetTopLine(100);
        view_->Lines()->ScrollBy(move);
        // Guards against a move cut short at either end of the report, which would test a
        // different distance from the one named.
        ASSERT_EQ(view_->TopLine(), 100 + move);
        // The copy is needed because FullRedraw draws into the same picture; without it the page
        // would be compared with itself.
        const QImage scrolled = view_->Lines()->Picture().copy();
        EXPECT_TRUE(scrolled == FullRedraw()) << "move " << move;
    }
    // The same with glyphs off and at the end of the report.
    view_->GlyphsBox()->click();
    EXPECT_EQ(DynamicState.DynGlyphsOn, 0);
    // This asks for a top line beyond the scroll bar's maximum. Wherever the page comes to rest,
    // the scrolled picture must match a fresh one.
    view_->SetTopLine(DynamicReport->TranLines() - 3);
    view_->Lines()->ScrollBy(-2);
    EXPECT_TRUE(view_->Lines()->Picture().copy() == FullRedraw());
}

TEST_F(DynamicViewTest, ArrowKeysScrollAtThePageEdges)
{
    const int page = view_->LinesPerPage();
    view_->SetTopLine(20);
    view_->SelectLine(20 + page); // the last row
    Key(Qt::Key_Down);
    EXPECT_EQ(view_->SelectedLine(), 21 + page);
    EXPECT_EQ(view_->TopLine(), 21);
    // The selection steps back to a line that is still on the page, so the top must not move.
    Key(Qt::Key_Up);
    EXPECT_EQ(view_->TopLine(), 21);
    view_->SelectLine(22); // the first row
    Key(Qt::Key_Up);
    EXPECT_EQ(view_->SelectedLine(), 21);
    EXPECT_EQ(view_->TopLine(), 20);
    // Neither past the first nor past the last line.
    view_->SetTopLine(0);
    view_->SelectLine(1);
    Key(Qt::Key_Up);
    EXPECT_EQ(view_->SelectedLine(), 1);
    EXPECT_EQ(view_->TopLine(), 0);
    const int last = DynamicReport->TranLines();
    view_->SetTopLine(last - page);
    view_->SelectLine(last);
    Key(Qt::Key_Down);
    EXPECT_EQ(view_->SelectedLine(), last);
    EXPECT_EQ(view_->TopLine(), last - page);
    // Page keys still page.
    Key(Qt::Key_Home);
    EXPECT_EQ(view_->TopLine(), 0);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(view_->TopLine(), page - 1);
}

// Every column is wide enough for its texts, with glyphs and with names: no
// cell's text is cut by its column's edges, seen as ink in the picture's
// pixel strips along the edges a text could be cut at.
TEST_F(DynamicViewTest, ColumnsHoldTheirTexts)
{
    const QColor background = QColor::fromRgb(0xFF, 0xFF, 0xFF);
    for (bool glyphs : {true, false}) {
        // A click toggles the box, so it is made only when the state differs from the one wanted.
        if (view_->GlyphsBox()->isChecked() != glyphs)
            view_->GlyphsBox()->click();
        const DynamicColumnLayout& columns = DynamicState.DynamicReportColumns;
        ASSERT_GE(columns.Count, 2);
        const int lines = DynamicReport->TranLines();
        // Visits whole pages only, each starting where the previous one ended. With 100 lines and
        // 40 rows the tops are 0 and 40.
        for (int top = 0; top + view_->LinesPerPage() <= lines; top += view_->LinesPerPage()) {
            view_->SetTopLine(top);
            const QImage& picture = view_->Lines()->Picture();
            // Height in device pixels of the whole rows, which leaves out the partial strip
            // beneath them.
            const int rows = view_->LinesPerPage() * view_->Lines()->DeviceLineHeight();
            for (int i = 1; i <= columns.Count; ++i) {
                const DynamicColumnRecord& c = columns.Columns[static_cast<std::size_t>(i)];
                // Report units are pixels at 96 dots per inch; the picture's
                // are device pixels.
                const double ratio = view_->Lines()->DevicePixelRatio();
                const int left = static_cast<int>(std::lround(c.Left * ratio));
                // The layout keeps one entry after the last column for its right edge, so i + 1 is
                // valid for the last column too.
                const int right = static_cast<int>(
                    std::lround(columns.Columns[static_cast<std::size_t>(i) + 1].Left * ratio));
                // A cell's clip ends a pixel before the next column's edge.
                std::vector<int> strips;
                // Text aligned to an edge may touch it, so only the opposite edge is checked. A
                // centred column can be cut on both sides and gets both strips.
                if (c.Alignment != dcaLeft)
                    strips.push_back(left);
                // With the next column at 120, the clip ends before 119, so 118 is the last pixel
                // that text can reach. Ink there means it was probably cut.
                if (c.Alignment != dcaRight)
                    strips.push_back(right - 2);
                for (int x : strips) {
                    // Columns may lie partly or wholly outside the 800-pixel window, where there
                    // are no pixels to read.
                    if (x < 0 || x >= picture.width())
                        continue;
                    int ink = 0;
                    // Any difference from pure white counts, so even the faint edge of a smoothed
                    // letter is found. This relies on the white background from SetUp and on no
                    // line being selected.
                    for (int y = 0; y < rows; ++y)
                        ink += QColor(picture.pixel(x, y)) != background;
                    EXPECT_EQ(ink, 0)
                        << "column " << i << " (" << DynamicColumnHeader(c.Kind) << ") at x " << x
                        << ", top " << top << (glyphs ? ", glyphs" : ", names");
                }
            }
        }
        view_->SetTopLine(0);
        const QImage shot = view_->grab().toImage();
        const std::string name =
            std::string("dynamic_view_columns") + (glyphs ? "" : "_names") + ".png";
        shot.save(QString::fromStdString(ArtifactPath(name)));
    }
}

// Page Down and End stop with the last line at the foot of a full page.
TEST_F(DynamicViewTest, PagingStopsAtTheLastLine)
{
    const int last = DynamicReport->TranLines();
    const int page = view_->LinesPerPage();
    // Each press gains page - 1 lines, so the count is more than enough to reach the end: 200
    // lines and 40 rows give 5 + 3 = 8 presses. The surplus ones show that the page stays put.
    for (int n = 0; n < last / (page - 1) + 3; ++n)
        Key(Qt::Key_PageDown);
    EXPECT_EQ(view_->TopLine(), last - page);
    Key(Qt::Key_Home);
    Key(Qt::Key_End);
    EXPECT_EQ(view_->TopLine(), last - page);
    // The page's last row holds the report's last line.
    const QImage& picture = view_->Lines()->Picture();
    const int lineHeight = view_->Lines()->DeviceLineHeight();
    int ink = 0;
    for (int y = (page - 1) * lineHeight; y < page * lineHeight; ++y)
        for (int x = 0; x < picture.width(); x += 2)
            ink += qGray(picture.pixel(x, y)) < 128;
    EXPECT_GT(ink, 20);
}

TEST_F(DynamicViewTest, APressSelectsTheLineUnderIt)
{
    view_->SetTopLine(10);
    const int lineHeight = view_->LineHeight();
    QTest::mouseClick(view_->Lines()->Page(), Qt::LeftButton, {},
                      QPoint(50, lineHeight * 3 + lineHeight / 2));
    EXPECT_EQ(view_->SelectedLine(), 14);
}

TEST_F(DynamicViewTest, DeletingTheLastAndTheOnlyLine)
{
    DynamicReportClass& report = *DynamicReport;
    const int lines = report.TranLines();
    view_->SetTopLine(lines - 5);
    view_->SelectLine(lines);
    Key(Qt::Key_Delete);
    EXPECT_EQ(report.TranLines(), lines - 1);
    // The deleted line was the last, so the selection falls back to the new last line and does not
    // point past the end.
    EXPECT_EQ(view_->SelectedLine(), lines - 1);
    EXPECT_EQ(view_->Lines()->ScrollBar()->maximum(), lines - 1 - view_->LinesPerPage());

    while (report.TranLines() > 1)
        report.DeleteLine(1);
    view_->RedrawDynamicReport(true);
    view_->SelectLine(1);
    EXPECT_TRUE(view_->Button("Info")->isEnabled());
    Key(Qt::Key_Delete);
    EXPECT_EQ(report.TranLines(), 0);
    EXPECT_EQ(view_->SelectedLine(), 0);
    EXPECT_FALSE(view_->Button("Info")->isEnabled());
    EXPECT_FALSE(view_->Button("View")->isEnabled());
    // Nothing left to delete or pick.
    Key(Qt::Key_Delete);
    Key(Qt::Key_Down);
    EXPECT_EQ(view_->SelectedLine(), 0);
    view_->ShowItemInfo();
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(DynamicViewTest, DraggingAHeaderEdgeIsClampedAndAClickSorts)
{
    DynamicColumnLayout& columns = DynamicState.DynamicReportColumns;
    // A click on the "Asp" header sorts by aspect, from the top.
    ASSERT_EQ(columns.Columns[2].Kind, dckAspect);
    view_->SetTopLine(50);
    // Moving without the button held only finds out whether an edge is within reach: 10 units from
    // an edge gives 0, while 3 units gives that column's number.
    view_->HeaderMove(columns.Columns[2].Left + 10, false);
    ASSERT_EQ(view_->ResizeColumn(), 0);
    view_->HeaderClick(columns.Columns[2].Left + 10);
    EXPECT_EQ(view_->SortBox()->currentIndex(), dsoAspect);
    EXPECT_EQ(DynamicState.DynSort, dsoAspect);
    EXPECT_EQ(view_->TopLine(), 0);

    const float edge2 = columns.Columns[2].Left;
    const float edge3 = columns.Columns[3].Left;
    const float right = columns.RightEdge();
    view_->HeaderMove(edge3 + 3, false);
    ASSERT_EQ(view_->ResizeColumn(), 3);
    view_->HeaderPress(edge3 + 3);
    // The drag aims far beyond the previous column, but the edge stops 3 units after that column's
    // start. With edges at 40 and 70, column 3 ends at 43 and the right edge of the table moves in
    // by the same 27.
    view_->HeaderMove(0, true); // far left of column 2
    view_->HeaderRelease();
    EXPECT_EQ(view_->ResizeColumn(), 0);
    EXPECT_FLOAT_EQ(columns.Columns[3].Left, edge2 + 3);
    EXPECT_FLOAT_EQ(columns.RightEdge(), right - (edge3 - edge2 - 3));
    // A press and release on an edge where it stands changes nothing.
    const DynamicColumnLayout before = columns;
    view_->HeaderMove(edge2, false);
    view_->HeaderPress(edge2);
    view_->HeaderRelease();
    EXPECT_EQ(columns, before);
}

TEST_F(DynamicViewTest, ChosenColumnsGetTheRunsChartColumnsBack)
{
    // A run over two radix charts needs "Ch1"; the chooser dropped it.
    DynamicRequestListEntry second = DynamicState.RequestList[1];
    // A different radix chart id is what makes the run span two charts. The entry was copied
    // before being added, so growing the list cannot disturb it.
    second.RadixChartId = static_cast<std::int16_t>(second.RadixChartId + 1);
    second.PosChartId = second.RadixChartId;
    DynamicState.RequestList.push_back(second);
    const int count = DynamicState.DynamicReportColumns.Count;
    // The callback's result tells whether the choice was accepted. On true the view adds the
    // needed chart column at the end; on false it must leave the layout as it is.
    view_->chooseColumns = [] { return true; };
    view_->ChooseColumns();
    ASSERT_EQ(DynamicState.DynamicReportColumns.Count, count + 1);
    EXPECT_EQ(DynamicState.DynamicReportColumns.Columns[static_cast<std::size_t>(count) + 1].Kind,
              dckChart1);
    view_->chooseColumns = [] { return false; };
    // Lowering the count is enough to drop the last column again, so the refused choice starts
    // from the same layout as the accepted one.
    DynamicState.DynamicReportColumns.Count = count;
    view_->ChooseColumns();
    EXPECT_EQ(DynamicState.DynamicReportColumns.Count, count);
}

TEST_F(DynamicViewTest, PrintedPagesAreThePlannedOnes)
{
    const std::string pdf = ArtifactPath("dynamic_view_print.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    // Planned with the same printer that prints, because its resolution and page size decide how
    // many lines fit on a page.
    const DynamicPrintPlan plan = view_->PrintPlan(printer);
    EXPECT_GT(plan.headerLines, 3);
    EXPECT_EQ(plan.totalLines, DynamicReport->TranLines() + plan.headerLines);
    ASSERT_GT(plan.pages, 1);
    view_->PrintTo(printer);
    std::ifstream in(pdf, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    int pages = 0;
    // The newline in the search text matters: it matches the single page objects but not the
    // "/Type /Pages" node that lists them, which would add one to the count.
    for (std::size_t at = text.find("/Type /Page\n"); at != std::string::npos;
         at = text.find("/Type /Page\n", at + 1))
        ++pages;
    EXPECT_EQ(pages, plan.pages);
}

TEST_F(DynamicViewTest, ThePrintDialogsCopyPrintsTheReportPageByPage)
{
    const PrintJobRequest request = view_->PrintRequest();
    EXPECT_EQ(request.Source, "DynamicView");
    EXPECT_EQ(request.Caption, "Print Current Dynamic Report");
    EXPECT_EQ(request.Prompt.rfind("Send ", 0), 0u) << request.Prompt;
    EXPECT_FALSE(request.Queue) << "dynamic reports are queued from the entry window";
    const std::string pdf = ArtifactPath("dynamic_report_print.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    {
        QPrinterPort port(printer);
        std::string error;
        ASSERT_TRUE(request.PrintCopy(port, 16, error)) << error;
        ASSERT_TRUE(port.Finish());
    }
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    QProcess p;
    p.start(pdftotext, {"-layout", QString::fromStdString(pdf), "-"});
    p.waitForFinished(20000);
    const std::string text = p.readAllStandardOutput().toStdString();
    EXPECT_NE(text.find("DYNAMIC REPORT"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1"), std::string::npos);
    EXPECT_NE(text.find("Asp"), std::string::npos) << "the column headings";
    // The report's events are there: every hit carries its date column.
    EXPECT_NE(text.find("2024"), std::string::npos);
}

TEST_F(DynamicViewTest, ClosingStoresTheSwitchesTheColumnsAndTheWidth)
{
    // Opening a file for writing does not create its folders, so they are made first.
    std::filesystem::create_directories(std::filesystem::path(view_->columnsFile).parent_path());
    {
        std::ofstream out(view_->columnsFile, std::ios::binary);
        // A section that closing the view has to leave byte for byte as it was. Binary mode keeps
        // the line ends exactly as written.
        out << "[Columns R]\r\nColWidth1=4\r\nColTypes1=22\r\n";
    }
    view_->GlyphsBox()->click();
    view_->SortBy(dsoKind);
    EXPECT_TRUE(view_->close());
    EXPECT_EQ(ReadIniString(kMainSection, "DynGlyphsOn"), "0");
    EXPECT_EQ(ReadIniString(kMainSection, "DynSort"), "5");
    EXPECT_EQ(ReadIniString(kMainSection, "DynColorsOn"), "-1");
    std::ifstream in(view_->columnsFile, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_NE(bytes.str().find("[Columns R]\r\nColWidth1=4\r\nColTypes1=22\r\n"),
              std::string::npos);
    EXPECT_EQ(ReadDynamicViewWidth(view_->columnsFile, 0), view_->width());
    // The file keeps each column's kind, alignment and left edge; the edge
    // after the last column is not stored.
    const DynamicColumnLayout stored = ReadDynamicColumns(false, false, view_->columnsFile);
    const DynamicColumnLayout& shown = DynamicState.DynamicReportColumns;
    ASSERT_EQ(stored.Count, shown.Count);
    // Compares the columns one by one up to the count, because the whole layouts would also
    // include the edge that is not stored.
    for (int i = 1; i <= shown.Count; ++i)
        EXPECT_EQ(stored.Columns[static_cast<std::size_t>(i)],
                  shown.Columns[static_cast<std::size_t>(i)])
            << i;
}

// The interpretations command writes the run's report with the shipped
// transit texts to the viewed reports folder and only then hands the
// finished file to the desktop, as one argument.
TEST_F(DynamicViewTest, TheInterpretationsReportIsWrittenAndOpened)
{
    ScopedRecordingProcessRunner runner;
    // Answers the two desktop queries: the one for a file's type gets plain text, any other gets
    // the name of an application. Each request needs at least two arguments, since at() throws
    // otherwise.
    runner->output = [](const ProcessRequest& r) -> std::string {
        return r.arguments.at(1) == "filetype" ? "text/plain\n" : "editor.desktop\n";
    };
    // With RTF off the report is plain text, which is why the file looked for below ends in .txt.
    ProgramSettings.RTFOn = false;
    ProgramSettings.UseDefaultWP = true;
    InterpFiles.Choice.folder = std::string(ZN_RESOURCES_DIR) + "User Files/Interpretations/";
    view_->Button("Export")->click();
    const std::string path = ViewedReportsFolder() + "dynamic.txt";
    const std::string doc = ReadFileBytes(path);
    EXPECT_NE(doc.find("TRANSITS: How the moving planets touch your birth chart"),
              std::string::npos);
    EXPECT_NE(doc.find("REPORT FOR NATAL"), std::string::npos);
    EXPECT_NE(doc.find("\r\n\r\nTRANSITING "), std::string::npos);
    EXPECT_TRUE(messages->shown.empty());
    // Must hold before back() is used, which is undefined on an empty list.
    ASSERT_FALSE(runner->started.empty());
    EXPECT_EQ(runner->started.back().program, "xdg-open");
    // Comparing the whole list shows that the path is passed as a single argument, so a space in a
    // folder name does not split it.
    EXPECT_EQ(runner->started.back().arguments, std::vector<std::string>{path});
}

} // namespace
} // namespace zn::test
