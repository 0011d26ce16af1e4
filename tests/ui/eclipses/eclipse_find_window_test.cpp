// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/eclipses/eclipse_find_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../number_locale.h"
#include "calc/aspects/aspect_files.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/eclipses/eclipse_columns.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/chart_list_windows.h"
#include "ui/print/qprinter_port.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

// The program as start-up leaves it for the eclipse window: the shipped
// catalogues, the ephemeris, the standard aspect set as a file, the column
// set, a settings file of its own and the clock in 2026.
class EclipseWindowTest : public test::CalcTest {
  protected:
    // The steps run in order: later ones read what earlier ones put in place. The folders must
    // exist before files go into them, the aspect file before the manager is told to use it, and
    // the settings file name before the sort key is read.
    void SetUp() override
    {
        CalcTest::SetUp();
        // The temporary home is built before anything is written, so the folders and files made
        // below belong to one test and go with it.
        home.emplace();
        for (int folder : {fpSettings, fpAppDataLocal, fpAspects, fpPointsColors})
            MakeFolderPath(FolderPaths[folder]);
        MainSettingsFile = FolderPaths[fpSettings] + kSettingsFileName;
        AspectSet standard;
        MakeStandardAspectSet(standard);
        // The set is written as file bytes because the aspect manager is then given a name, not a
        // set; that name, ecltest, leaves out the .asp ending.
        test::WriteFileBytes(FolderPaths[fpAspects] + "ecltest.asp", AspectSetBytes(standard));
        TheAspectManager.SetAspectFile("ecltest", 0, true);
        InitEclipseColumnSet(ReadSettingValue(kEclipseSortKey));
        // The default dates depend on this clock: with the year at 2026, the first test expects a
        // range from 2016 to 2036, ten years to either side.
        InstallClock(std::make_shared<FixedClock>(LocalTime{2026, 12, 19, 12, 0, 0}));
        clipboard = std::make_shared<RecordingClipboard>();
        InstallClipboard(clipboard);
        // Start-up messages are dropped here so that a test can count just its own; the
        // empty-result test expects exactly one.
        messages->Clear();
    }
    // The window goes first, while the clipboard, clock, settings and folders it may use are still
    // there. The temporary home goes last, after the program state that points into it has been
    // reset.
    void TearDown() override
    {
        // A test may have deleted its window already; the QPointer is then null and the delete
        // does nothing.
        delete window.data();
        InstallClipboard(nullptr);
        InstallClock(std::make_shared<SystemClock>());
        test::ResetProgramState();
        home.reset();
    }

    // The window has no parent, so the fixture owns it through the pointer. A test that opens a
    // second one must delete the first itself, or the pointer loses it and TearDown cannot reach
    // it.
    EclFind& Open()
    {
        window = new EclFind(nullptr);
        window->show();
        return *window;
    }
    // A search of 2024-2026, every kind.
    void Search(EclFind& w, const char* from = "1 Jan 2024", const char* to = "31 Dec 2026")
    {
        // Just the two dates are set; kinds, Saros number and aspect conditions stay as the test
        // left them. The handler is called directly and has finished its search when it returns,
        // so results can be read at once.
        w.txtDate[0]->setText(from);
        w.txtDate[1]->setText(to);
        w.btnSearch_Click();
    }
    // The pointer over the header without a button.
    static void HoverAt(EclFind& w, QPoint at)
    {
        // The event is built by hand to carry no button at all. It goes straight to the header, so
        // the new hover or drag column can be read from ReportState on the next line.
        QMouseEvent move(QEvent::MouseMove, QPointF(at),
                         w.EclipsePicHeader->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w.EclipsePicHeader, &move);
    }
    QPoint RowPoint(EclFind& w, int index)
    {
        // Rows count from 1, and ScrollValue is the number of rows scrolled off the top. With a
        // row height of 16 and no scrolling, row 3 gives (3 - 1 - 0) * 16 + 2 = 34, two pixels
        // inside its band. A row scrolled off gives a negative y and cannot be clicked.
        return {10, (index - 1 - w.ReportState().ScrollValue) * w.ReportState().RowHeight + 2};
    }
    std::vector<int> Selected(EclFind& w)
    {
        // The result is in ascending order whatever the order of the clicks, so tests can compare
        // it with a plain list.
        std::vector<int> s;
        for (int i = 1; i <= w.Found().Count(); ++i)
            if (w.Found().Selected(i))
                s.push_back(i);
        return s;
    }
    // A radix chart (London, 1 Jan 2000 noon) in the user's list.
    int ListLondonChart()
    {
        ChartRecord record;
        InitChartRecord(record, CalcOptions());
        record.Details.Name = "London";
        record.Details.DateTime.day = 1;
        record.Details.DateTime.month = 1;
        record.Details.DateTime.year = 2000;
        record.Details.DateTime.hour = 12;
        record.Details.Latitude = 51.5f;
        record.Details.Longitude = 0.12f;
        int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
        // The call replaces the slot number in this variable by the chart's id. Callers therefore
        // need ChartSlotOfId to get back to the record and must not index ChartSlot with the
        // returned value.
        AddChartToList(slot, false, true, false);
        return slot; // the chart id now
    }

    // Optional, so that SetUp and TearDown decide when the home appears and vanishes, not the
    // construction of the fixture.
    std::optional<test::TempHome> home;
    std::shared_ptr<RecordingClipboard> clipboard;
    QPointer<EclFind> window;
};

TEST_F(EclipseWindowTest, OpensWithTheDefaultsAndFindsTheEclipsesOfTheRange)
{
    EclFind& w = Open();
    EXPECT_EQ(w.windowTitle(), "Find Eclipses");
    EXPECT_EQ(w.txtDate[0]->text(), "Jan 1 2016");
    EXPECT_EQ(w.txtDate[1]->text(), "Dec 31 2036");
    EXPECT_TRUE(w.chkAllSolar->isChecked() && w.chkAllLunar->isChecked());
    EXPECT_FALSE(w.chkUseFixed->isChecked() || w.chkUseRadix->isChecked());
    EXPECT_EQ(w.txtSaros->text(), "100");
    EXPECT_FALSE(w.txtSaros->isEnabled());
    EXPECT_FALSE(w.txtAspects->isEnabled());
    // The window's width of a missing EclCols.ini, 13395 twips; it opens
    // taller than its 8580 twips where the screen allows, to show a dozen
    // rows of the report.
    const QRect free = w.screen()->availableGeometry();
    // At 15 twips to the pixel, 13395 twips are 893 pixels, and the 8580 of the height are 572.
    EXPECT_EQ(w.width(), 893);
    if (free.height() >= 800) {
        EXPECT_GE(w.ReportState().VisibleRows, 12) << w.height();
    }
    EXPECT_GE(w.height(), 572);
    EXPECT_FALSE(EclipseColumns->Column(10)->Show());
    EXPECT_FALSE(w.btnPrint->isEnabled() || w.btnCopy->isEnabled() || w.btnChart->isEnabled());

    Search(w);
    // NASA's canon: 6 solar and 6 lunar eclipses in 2024-2026.
    ASSERT_EQ(w.Found().Count(), 12);
    EXPECT_TRUE(w.BoundsValid());
    // The expected line is 50 characters long with its line break, so the comparison also proves
    // that nothing stands between the end date and the break.
    EXPECT_EQ(w.EclipseReportHeader->toPlainText().toStdString().substr(0, 50),
              "Search Date Range: From 1 Jan 2024 To 31 Dec 2026\n");
    EXPECT_TRUE(w.btnPrint->isEnabled() && w.btnCopy->isEnabled());
    EXPECT_FALSE(w.btnChart->isEnabled()); // nothing selected yet
    // The search had neither a fixed position nor a radix as its condition, so there are no
    // aspects to copy.
    EXPECT_FALSE(w.checkCopyAspects->isEnabled());
    EXPECT_FALSE(w.EclipseProgress->isVisible());
    EXPECT_EQ(ReadIniString("Eclipse Search", "DateFrom"), "1 Jan 2024");
    // The scroll range is the rows that do not fit plus two, but not below zero: 10 visible rows
    // give 12 - 10 + 2 = 4, and 14 or more give 0.
    EXPECT_EQ(w.RepScroll->maximum(), std::max(0, 12 - w.ReportState().VisibleRows + 2));

    // The plain click selects row 2 alone and anchors the range; the Shift click then extends it
    // to row 4. The button's caption follows the number selected: one chart is viewed, several are
    // created.
    QTest::mouseClick(w.EclipseReportBox, Qt::LeftButton, {}, RowPoint(w, 2));
    EXPECT_EQ(w.btnChart->text(), "&View Chart");
    QTest::mouseClick(w.EclipseReportBox, Qt::LeftButton, Qt::ShiftModifier, RowPoint(w, 4));
    EXPECT_EQ(Selected(w), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(w.btnChart->text(), "C&reate Charts");
    // Waiting layout and paint events are handled first, so the picture shows the selection just
    // made.
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(test::ArtifactPath("eclipse_find_window.png"))));
    // The selected row's band is blue, the others the screen's back colour.
    const QPoint in = w.EclipseReportBox->mapTo(&w, RowPoint(w, 3) + QPoint(1, 0));
    const QPoint out = w.EclipseReportBox->mapTo(&w, RowPoint(w, 6) + QPoint(1, 0));
    EXPECT_EQ(shot.pixelColor(in), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(out), QColor(255, 255, 255));
}

// At its opening size, every column holds its texts: no ink of a caption or
// a row crosses a column border, which is where neighbours would butt.
TEST_F(EclipseWindowTest, ColumnsHoldTheirCaptionsAndTexts)
{
    EclFind& w = Open();
    Search(w);
    ASSERT_EQ(w.Found().Count(), 12);
    QApplication::processEvents();
    ASSERT_TRUE(w.BoundsValid());
    const std::vector<int>& bounds = w.ColumnBounds();
    const QImage rows = w.EclipseReportBox->grab().toImage();
    const QImage captions = w.EclipsePicHeader->grab().toImage();
    const QRgb white = qRgb(255, 255, 255);
    // The captions stand on the button colour, not on white, so ink in the header is whatever
    // differs from this colour.
    const QRgb face = w.palette().color(QPalette::Button).rgb();
    const int rowsHigh = std::min(rows.height(), 12 * w.ReportState().RowHeight);
    // A grab is measured in device pixels while the bounds are logical, so each bound is scaled:
    // 200 at a ratio of 1.5 is looked up at x = 300.
    const double ratio = rows.devicePixelRatio();
    std::vector<std::string> crossed;
    // Column n lies between bounds n and n + 1. Starting at 2 and stopping before the last leaves
    // out the table's own left and right edges and tests the borders between neighbours.
    for (size_t i = 2; i + 1 < bounds.size(); ++i) {
        const int x = static_cast<int>(std::lround(bounds[i] * ratio));
        // The caption check reads x + 1, so a border on the last pixel column or beyond is passed
        // over.
        if (x <= 0 || x >= rows.width() - 1)
            continue;
        // The two pixels left of the border must stay white over the full height of the rows. This
        // relies on no row being selected, as a blue band would count as ink.
        for (int y = 0; y < rowsHigh * ratio; ++y)
            if (rows.pixel(x - 2, y) != white || rows.pixel(x - 1, y) != white) {
                crossed.push_back("row ink at border " + std::to_string(i));
                break;
            }
        // The caption strip draws its border lines at x - 1 and x.
        for (int y = 2; y < captions.height() - 2; ++y)
            if (captions.pixel(x - 2, y) != face || captions.pixel(x + 1, y) != face) {
                crossed.push_back("caption ink at border " + std::to_string(i));
                break;
            }
    }
    w.grab().save(QString::fromStdString(test::ArtifactPath("eclipse_find_columns.png")));
    // Every row that has room is drawn.
    EXPECT_EQ(w.ReportState().VisibleRows,
              w.EclipseReportBox->height() / w.ReportState().RowHeight);
    EXPECT_TRUE(crossed.empty()) << ::testing::PrintToString(crossed) << " screen "
                                 << w.screen()->availableGeometry().width() << "x"
                                 << w.screen()->availableGeometry().height();
}

TEST_F(EclipseWindowTest, EscapeDuringASearchStopsItAndKeepsWhatWasFound)
{
    EclFind& w = Open();
    int steps = 0;
    // The hook runs inside the search, once for each eclipse found, which makes it the place to
    // act as a user would in mid-search. Escape at the third step leaves three of the twelve
    // eclipses.
    w.searchStep = [&] {
        if (++steps == 3) {
            EXPECT_TRUE(w.Searching());
            EXPECT_EQ(w.btnQuit->text(), "&Stop");
            QTest::keyClick(&w, Qt::Key_Escape);
        }
    };
    Search(w);
    EXPECT_EQ(w.Found().Count(), 3);
    EXPECT_TRUE(w.isVisible());
    // The flag has to be down again after the stop, or it would still be set when the next search
    // begins.
    EXPECT_FALSE(StopEclipseSearch);
    EXPECT_EQ(w.btnQuit->text(), "&Quit");
}

TEST_F(EclipseWindowTest, ACloseDuringASearchWaitsForTheSearchToReturn)
{
    EclFind& w = Open();
    bool stillThere = false;
    // The search handler is still on the call stack here, so the window may not vanish under it.
    // The close is remembered, the search ends with the one eclipse found so far, and the window
    // hides after that.
    w.searchStep = [&] {
        w.close();
        stillThere = w.isVisible();
    };
    Search(w);
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(w.Found().Count(), 1);
    EXPECT_FALSE(w.isVisible());
    // The close stored the window's columns and switches.
    EXPECT_TRUE(std::filesystem::exists(FolderPaths[fpAppDataLocal] + "EclCols.ini"));
    // Sort column 3 is the date. It goes to the main settings, while the columns go to their own
    // file.
    EXPECT_EQ(ReadIniString(kMainSection, "EclSort"), "3");
}

TEST_F(EclipseWindowTest, ActivationDisablesTheRadixConditionWithoutCharts)
{
    EclFind& w = Open();
    // The box is ticked while the chart list is empty; it is the activation that notices this,
    // clears the tick and disables the box.
    w.chkUseRadix->setChecked(true);
    w.Activated();
    EXPECT_FALSE(w.chkUseRadix->isChecked());
    EXPECT_FALSE(w.chkUseRadix->isEnabled());
    ListLondonChart();
    w.Activated();
    EXPECT_TRUE(w.chkUseRadix->isEnabled());
    EXPECT_EQ(w.cmbCharts->count(), 1);
    w.chkUseRadix->setChecked(true);
    EXPECT_TRUE(w.cmbCharts->isEnabled() && w.txtAspects->isEnabled());
    // The two conditions exclude each other, so ticking the fixed position clears the radix. The
    // aspects box serves both and stays enabled.
    w.chkUseFixed->setChecked(true);
    EXPECT_FALSE(w.chkUseRadix->isChecked());
    EXPECT_TRUE(w.txtFixedPos->isEnabled() && w.txtAspects->isEnabled());
}

TEST_F(EclipseWindowTest, LeavingTheBoxesNormalisesThem)
{
    EclFind& w = Open();
    // A number above the range is cut to its upper end, 400 to 300, and a text without a number
    // becomes 0.
    for (auto [in, out] : {std::pair{"400", "300"}, std::pair{"North", "0"}}) {
        w.txtSaros->setText(in);
        w.SarosFocusOut();
        EXPECT_EQ(w.txtSaros->text().toStdString(), out);
    }
    w.txtFixedPos->setText("15 Taurus 30");
    w.FixedPosFocusOut();
    EXPECT_EQ(w.txtFixedPos->text().toStdString(), "15°Ta30'00''");
    // 3/4/2025 can be read with the day or the month first, so the check is confined to the year,
    // which is the same either way.
    w.txtDate[0]->setText("3/4/2025");
    w.DateFocusOut(0);
    EXPECT_NE(w.txtDate[0]->text().toStdString().find("2025"), std::string::npos);
}

TEST_F(EclipseWindowTest, OneEclipseOpensItsChartAtTheRadixPlace)
{
    EclFind& w = Open();
    // The chart must be listed before the activation, which enables the radix box for it; the tick
    // further down needs that.
    const int radix = ListLondonChart();
    w.Activated();
    int shownId = 0;
    QWidget* returnTo = nullptr;
    // This stands in for opening a chart window and keeps the id and the window to return to for
    // the checks below.
    w.showChart = [&](int id, QWidget* form) {
        shownId = id;
        returnTo = form;
    };
    w.chkUseFixed->setChecked(true);
    w.txtFixedPos->setText("19 Aries");
    w.FixedPosFocusOut();
    Search(w, "1 Jan 2024", "30 Jun 2024");
    // Of the three eclipses of the half-year only 2024-04-08 (Sun 19 Aries
    // 24) is within an orb of 19 Aries.
    ASSERT_EQ(w.Found().Count(), 1);
    ASSERT_EQ(w.Found().Eclipse(1)->Aspects().size(), 1U);
    EXPECT_TRUE(w.checkCopyAspects->isEnabled());
    // The condition changes after the search, and the list found stays as it is. The radix now
    // supplies the place for the new chart, so its latitude must equal London's.
    w.chkUseRadix->setChecked(true);
    QTest::mouseClick(w.EclipseReportBox, Qt::LeftButton, {}, RowPoint(w, 1));
    const int listed = ChartListCount;
    w.btnChart_Click();
    ASSERT_GT(shownId, 0);
    EXPECT_EQ(returnTo, &w);
    EXPECT_EQ(ChartListCount, listed + 1);
    // Both values are ids, so each is turned into its slot before the records are compared.
    const int slot = ChartSlotOfId(shownId);
    const int radixSlot = ChartSlotOfId(radix);
    EXPECT_FLOAT_EQ(ChartSlot(slot).Chart.Details.Latitude,
                    ChartSlot(radixSlot).Chart.Details.Latitude);
    EXPECT_EQ(ChartSlot(slot).Chart.Details.DateTime.year, 2024);
    EXPECT_EQ(ChartSlot(slot).Chart.Details.DateTime.month, 4);

    // The copy with its aspect, and printed the same way.
    w.checkCopyAspects->setChecked(true);
    w.btnCopy_Click();
    EXPECT_NE(clipboard->text.find("Orb "), std::string::npos);
    // The text names the fixed position although the radix is ticked by now: the copy describes
    // the search that was made, not the present switches.
    EXPECT_NE(clipboard->text.find("aspects to fixed position: 19°Ar00'00''"), std::string::npos);
}

TEST_F(EclipseWindowTest, SwitchesGoToTheDynamicWindowAndComeBackWithoutEcho)
{
    EclFind& w = Open();
    int told = 0;
    w.notifyDynamicView = [&] { ++told; };
    const bool glyphs = w.CheckGlyphs->isChecked();
    w.CheckGlyphs->click();
    EXPECT_EQ(told, 1);
    // The state counts as on for any value other than zero, which is why the -1 set below also
    // ticks its box.
    EXPECT_EQ(DynamicState.DynGlyphsOn != 0, !glyphs);
    DynamicState.DynColorsOn = 0;
    DynamicState.DynBoldOn = -1;
    // The other direction: the boxes take over the shared state without reporting it. The count
    // stays at 1; if it rose, two windows telling each other of changes could go round without
    // end.
    w.NotifyCheckboxChange();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(w.CheckColors->isChecked());
    EXPECT_TRUE(w.CheckBold->isChecked());
}

TEST_F(EclipseWindowTest, ColumnFileResetGivesTheDefaultsBack)
{
    const std::string file = FolderPaths[fpAppDataLocal] + "EclCols.ini";
    // The file is written before the window opens, because its columns and width are taken from
    // there on opening.
    WriteIniValue("Columns", "ColShow1", 0, file);
    WriteIniValue(kMainSection, "EclViewWidth", 15000, file);
    EclFind& w = Open();
    EXPECT_FALSE(EclipseColumns->Column(1)->Show());
    // The stored width, as far as the screen holds it.
    const int screenWidth = w.screen()->availableGeometry().width();
    // 15000 twips are 1000 pixels. A screen 1280 wide gives 1000; one 800 wide gives 893, since
    // the default width is also the least.
    EXPECT_EQ(w.width(), std::max(893, std::min(1000, screenWidth))) << screenWidth;
    // The reset removes the file and also changes the open window: column 1 is back, column 10
    // hidden again and the width 893.
    w.ResetEclipseReportSettings();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(EclipseColumns->Column(1)->Show());
    EXPECT_FALSE(EclipseColumns->Column(10)->Show());
    EXPECT_EQ(w.width(), 893);
}

TEST_F(EclipseWindowTest, HeadersSortAndTheirBordersDrag)
{
    EclFind& w = Open();
    Search(w);
    ASSERT_GT(w.Found().Count(), 1);
    // A copy, not a reference, because the drag at the end changes the window's own bounds and the
    // old ones are needed to compare.
    const std::vector<int> bounds = w.ColumnBounds();
    // Bounds count in steps of 15 twips, and this turns them into pixels. At 96 dpi it is 15 /
    // (1440 / 96) = 1; at 120 dpi it is 15 / 12 = 1.25.
    const double unit = 15.0 / (1440.0 / w.logicalDpiX());
    // A click in the Saros column sorts by Saros.
    const int sarosX = static_cast<int>((bounds[6] + bounds[7]) * unit / 2);
    HoverAt(w, QPoint(sarosX, 5));
    EXPECT_EQ(w.ReportState().HoverColumn, 6);
    QTest::mouseClick(w.EclipsePicHeader, Qt::LeftButton, {}, QPoint(sarosX, 5));
    EXPECT_EQ(EclipseSortColumn, 6);
    // Equal neighbours are allowed, as eclipses of one Saros series may follow each other in the
    // list.
    for (int i = 2; i <= w.Found().Count(); ++i)
        EXPECT_LE(w.Found().Eclipse(i - 1)->Saros(), w.Found().Eclipse(i)->Saros());
    // The time column's head sorts by date.
    const int timeX = static_cast<int>((bounds[4] + bounds[5]) * unit / 2);
    HoverAt(w, QPoint(timeX, 5));
    QTest::mouseClick(w.EclipsePicHeader, Qt::LeftButton, {}, QPoint(timeX, 5));
    EXPECT_EQ(EclipseSortColumn, 3);
    EXPECT_EQ(w.ComboSort->currentText(), "Date/Time");

    // Dragging the border after column 3 far left stops at its left bound + 3.
    const int border = static_cast<int>(bounds[4] * unit);
    HoverAt(w, QPoint(border, 5));
    EXPECT_EQ(w.ReportState().DragColumn, 3);
    QTest::mousePress(w.EclipsePicHeader, Qt::LeftButton, {}, QPoint(border, 5));
    // A move during a drag carries no button of its own but reports the left one as held, unlike
    // the move in HoverAt.
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 5),
                     w.EclipsePicHeader->mapToGlobal(QPointF(1, 5)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.EclipsePicHeader, &move);
    // The pointer went to x = 1, but the border stops three pixels right of the column's left
    // edge, so the column cannot shrink to nothing or turn inside out.
    EXPECT_EQ(w.ReportState().DragX, static_cast<int>(std::lround(bounds[3] * unit + 3)));
    QTest::mouseRelease(w.EclipsePicHeader, Qt::LeftButton, {}, QPoint(1, 5));
    EXPECT_LT(w.ColumnBounds()[4] - w.ColumnBounds()[3], bounds[4] - bounds[3]);
    // The right edge of the table has not moved: the width taken from column 3 went to the columns
    // after it.
    EXPECT_EQ(w.ColumnBounds().back(), bounds.back());
}

TEST_F(EclipseWindowTest, AnEmptyResultLeavesHeaderAndAspectBoxBlank)
{
    EclFind& w = Open();
    // The series number counts just while the box for all series is clear.
    w.chkAllSaros->setChecked(false);
    w.txtSaros->setText("1"); // no series-1 eclipse in these years
    Search(w);
    EXPECT_EQ(w.Found().Count(), 0);
    EXPECT_FALSE(w.btnPrint->isEnabled() || w.btnCopy->isEnabled());
    // The header is one colour: neither frame lines nor captions.
    const QImage header = w.EclipsePicHeader->grab().toImage();
    const QColor first = header.pixelColor(0, 0);
    for (int y = 0; y < header.height(); y += 2)
        for (int x = 0; x < header.width(); x += 3)
            ASSERT_EQ(header.pixelColor(x, y), first) << x << "," << y;
    // The button is disabled, so its handler is called directly; it has a check of its own and
    // reports the empty list without touching the clipboard.
    w.btnCopy_Click();
    ASSERT_EQ(messages->shown.size(), 1U);
    EXPECT_EQ(messages->shown[0].text, "No Eclipse Data to Copy");
    EXPECT_EQ(clipboard->sets, 0);
}

TEST_F(EclipseWindowTest, ResizingKeepsTheBoundsAndArrowsMoveTheSelection)
{
    EclFind& w = Open();
    Search(w);
    // Another copy, so that the comparison after the resize is with the old values and not with
    // the same vector.
    const std::vector<int> bounds = w.ColumnBounds();
    w.resize(w.width() + 200, w.height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(w.ColumnBounds(), bounds);
    QTest::mouseClick(w.EclipseReportBox, Qt::LeftButton, {}, RowPoint(w, 1));
    // At the first row Up has nowhere to go and leaves the selection as it was; the two Down keys
    // then lead from row 1 to row 3.
    QTest::keyClick(w.EclipseReportBox, Qt::Key_Up);
    EXPECT_EQ(Selected(w), (std::vector<int>{1}));
    QTest::keyClick(w.EclipseReportBox, Qt::Key_Down);
    QTest::keyClick(w.EclipseReportBox, Qt::Key_Down);
    EXPECT_EQ(Selected(w), (std::vector<int>{3}));
    // Dragging down the rows moves the one selection with the pointer.
    QTest::mousePress(w.EclipseReportBox, Qt::LeftButton, {}, RowPoint(w, 5));
    QMouseEvent drag(QEvent::MouseMove, QPointF(RowPoint(w, 8)),
                     w.EclipseReportBox->mapToGlobal(QPointF(RowPoint(w, 8))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.EclipseReportBox, &drag);
    QTest::mouseRelease(w.EclipseReportBox, Qt::LeftButton, {}, RowPoint(w, 8));
    EXPECT_EQ(Selected(w), (std::vector<int>{8}));
    QTest::mouseClick(w.EclipseReportBox, Qt::LeftButton, Qt::ControlModifier, RowPoint(w, 10));
    EXPECT_EQ(Selected(w), (std::vector<int>{8, 10}));
    QTest::keyClick(w.EclipseReportBox, Qt::Key_Down); // several selected: nothing
    EXPECT_EQ(Selected(w), (std::vector<int>{8, 10}));
}

TEST_F(EclipseWindowTest, SeveralEclipsesBecomeChartsAndTheMainWindowComesForward)
{
    EclFind& w = Open();
    int shown = 0, main = 0;
    w.showChart = [&](int, QWidget*) { ++shown; };
    // The handler checks its argument itself: the main window is to come forward without being
    // restored.
    w.showMainWindow = [&](bool restore) {
        EXPECT_FALSE(restore);
        ++main;
    };
    Search(w, "1 Jan 2024", "31 Dec 2024");
    ASSERT_GE(w.Found().Count(), 3);
    QTest::mouseClick(w.EclipseReportBox, Qt::LeftButton, {}, RowPoint(w, 1));
    QTest::mouseClick(w.EclipseReportBox, Qt::LeftButton, Qt::ShiftModifier, RowPoint(w, 3));
    const int listed = ChartListCount;
    w.btnChart_Click();
    EXPECT_EQ(ChartListCount, listed + 3);
    // Several charts are added to the list without opening one, and the main window is brought
    // forward once instead.
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(main, 1);
    // The handler refers to local variables of this test, while the window lives on until
    // TearDown. It is removed before those variables go out of scope.
    w.showMainWindow = nullptr;
}

TEST_F(EclipseWindowTest, ThePrintedReportHoldsItsTitleAndEveryRow)
{
    EclFind& w = Open();
    Search(w);
    ASSERT_EQ(w.Found().Count(), 12);
    const std::string pdf = test::ArtifactPath("eclipse_report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    QPrinterPort port(printer);
    std::string error;
    w.PrintEclipseReport(port, 16, error);
    EXPECT_EQ(error, "");
    // The document has to be finished before the file is read, as a PDF is complete only when its
    // printer has ended.
    EXPECT_TRUE(port.Finish());
    QProcess text;
    // The pdftotext tool must be on the path; if it cannot start, the wait below fails. The layout
    // option keeps the columns side by side, and the dash sends the text to standard output.
    text.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    const std::string printed = text.readAllStandardOutput().toStdString();
    EXPECT_NE(printed.find("Eclipse Report"), std::string::npos);
    EXPECT_NE(printed.find("Search Date Range: From 1 Jan 2024"), std::string::npos);
    // Each row by its Saros series (the narrow columns may shorten a date
    // with "..").
    for (int i = 1; i <= w.Found().Count(); ++i)
        EXPECT_NE(printed.find(" " + std::to_string(w.Found().Eclipse(i)->Saros()) + " "),
                  std::string::npos)
            << i;
    EXPECT_EQ(w.PageCount(60).pages, 1);
}

// The list's gamma and magnitudes are decimals a reader sees in the
// desktop's own form, on screen and on paper alike; the copied list, which
// other programs read, keeps the point.
TEST_F(EclipseWindowTest, MagnitudesFollowTheDesktopAndTheCopyKeepsThePoint)
{
    for (const bool german : {true, false}) {
        SCOPED_TRACE(german ? "German" : "English");
        // The number format holds for one pass of the loop and is set before the window is opened,
        // so the window is created under it.
        const test::ScopedNumberLocale scoped(german ? test::GermanNumbers()
                                                     : test::EnglishNumbers());
        EclFind& w = Open();
        Search(w);
        ASSERT_GE(w.Found().Count(), 2);
        // The first four characters are a magnitude such as 1.05, with the point as second
        // character. The check below makes sure of that before the character is replaced: in
        // German the page must then show 1,05.
        const std::string magnitude = w.Found().Eclipse(2)->TextDataIn(9, false).substr(0, 4);
        ASSERT_EQ(magnitude[1], '.') << magnitude;
        std::string shown = magnitude;
        shown[1] = german ? ',' : '.';
        const std::string pdf =
            test::ArtifactPath(german ? "eclipse_report_german.pdf" : "eclipse_report_english.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        QPrinterPort port(printer);
        std::string error;
        w.PrintEclipseReport(port, 16, error);
        EXPECT_TRUE(port.Finish());
        QProcess text;
        text.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
        ASSERT_TRUE(text.waitForFinished(20000));
        const std::string printed = text.readAllStandardOutput().toStdString();
        EXPECT_NE(printed.find(shown), std::string::npos) << printed;
        // Finding the comma form is not enough, since the point form could stand beside it; in the
        // German pass it must be absent.
        if (german) {
            EXPECT_EQ(printed.find(magnitude), std::string::npos) << printed;
        }
        w.btnCopy_Click();
        EXPECT_NE(clipboard->text.find(magnitude), std::string::npos);
        // The window is deleted while its number format is still in force, and before the next
        // pass puts another window into the fixture's pointer.
        delete window.data();
    }
}

} // namespace
} // namespace zn
