// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

#include <filesystem>

#include "../../pages/model/catalogue_fixture.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "core/tables/builtin_tables.h"
#include "pages/fonts/glyph_set.h"
#include "pages/render/page_renderer.h"
#include "platform/helper_libs.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/animated_charts.h"
#include "ui/common/chart_list_windows.h"
#include "ui/main/desktop_open.h"
#include "ui/main/diagnostics_model.h"
#include "ui/main/diagnostics_window.h"
#include "ui/main/dynamic_commands.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/main_window.h"
#include "ui/views/animate_window.h"
#include "ui/views/chart_view.h"
#include "ui/views/report_view.h"

namespace zn {
namespace {

// Runs the main window's commands by name or by triggering their menu actions, then checks what
// they leave in the program-wide state, in the recorded messages and in two replaced hooks. The
// fixture sets up a temporary home and the hooks before each test, and a test that needs charts
// lists them and usually selects rows before it runs a command. Links and multi-wheel requests end
// in the fixture's own lists instead of opening anything. Because settings, chart slots and folder
// paths are global, the state is reset on both sides of each test.
class MainWindowCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home = std::make_unique<test::TempHome>();
        // FolderPaths is read only once the temporary home exists. create_directories also accepts
        // a folder that is already there, so the order of the three does not matter.
        for (int folder : {fpSettings, fpAppDataLocal, fpAppDataRoaming})
            std::filesystem::create_directories(FolderPaths[folder]);
        // Set before the window is built, so the path is in place for whatever its construction
        // looks up. The save and restore test works on a file of this same name.
        MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
        main = std::make_unique<MainMenu>();
        // The hook captures the fixture, so it may run only while the fixture lives. Returning
        // true reports the link as opened.
        DesktopUrlOpener = [this](const QUrl& url) {
            opened.push_back(url.toString().toStdString());
            return true;
        };
        // Records the request instead of showing a window. The last argument, a list of numbers,
        // is dropped, so no test here can check it.
        ChartViewShowMultiWheel =
            [this](const std::string& caption, const std::vector<std::string>& placements,
                   const std::string& page, bool modal, const std::vector<std::int16_t>&) {
                multiWheel.push_back({caption, placements, page, modal});
            };
    }
    void TearDown() override
    {
        // The order matters: the animation window goes first, then the main window, and the
        // temporary home only after both, so that its folders outlast the windows.
        UnloadAnimateWindow();
        main.reset();
        home.reset();
        test::ResetProgramState();
    }
    // A chart in the list at a place of its own; the last one listed is current.
    int ListChart(const char* name, const char* place)
    {
        // The slot is used only while filling the chart in. Callers get the chart's id and turn it
        // back into a slot with ChartSlotOfId when they check a result.
        int slot = TakeChartSlot();
        CalcChartSlot& s = ChartSlot(slot);
        s.ChartId = NextChartId();
        s.Chart.Details.Name = name;
        s.Chart.Details.Place = place;
        // East counts as negative here: Paris lies at 2.35 degrees east, and its zone one hour
        // ahead is stored as -1. Every listed chart gets these coordinates, whatever place name it
        // is given.
        s.Chart.Details.Longitude = -2.35f;
        s.Chart.Details.Latitude = 48.85f;
        s.Chart.Details.Zone.hours = -1;
        // The clock test looks for this 2 and the 7 below in the animated chart, so changing
        // either means changing that test too.
        s.Chart.Zodiac = 2;
        s.Chart.HouseSystem = 7;
        s.Saved = -1;
        AddChartToList(slot, false, true, false);
        return s.ChartId;
    }
    void SelectRows(std::initializer_list<int> rows)
    {
        // The old selection is cleared first, so exactly the given rows end up selected. Rows
        // count from 1 while the tree counts from 0, so row 1 is item 0. A row past the end gives
        // a null item, so the charts must be listed beforehand.
        main->lvCharts->clearSelection();
        for (int row : rows)
            main->lvCharts->topLevelItem(row - 1)->setSelected(true);
    }
    // What one call of the multi-wheel hook asked for, copied so that it can be checked after the
    // command has returned.
    struct MultiWheelCall {
        std::string caption;
        std::vector<std::string> placements;
        std::string page;
        bool modal;
    };
    std::unique_ptr<test::TempHome> home;
    // Exists before SetUp runs, so it is in place while the window is built. Being declared before
    // main, it is also destroyed after it.
    ScopedRecordingMessages messages;
    std::unique_ptr<MainMenu> main;
    std::vector<std::string> opened;
    std::vector<MultiWheelCall> multiWheel;
};

TEST_F(MainWindowCommandsTest, DynamicSwitchesFlipTheirCaptionAndTellTheAccuracy)
{
    QAction* header = main->MenuItem("DynFullHead");
    // The starting value is read, not assumed. Two triggers must then lead back to it, whichever
    // way the switch stood at first.
    const bool before = ProgramSettings.DynFullHeaderOn;
    header->trigger();
    EXPECT_EQ(ProgramSettings.DynFullHeaderOn, !before);
    EXPECT_TRUE(header->text().endsWith(before ? "Off" : "On")) << header->text().toStdString();
    header->trigger();
    EXPECT_EQ(ProgramSettings.DynFullHeaderOn, before);
    EXPECT_TRUE(header->text().endsWith(before ? "On" : "Off")) << header->text().toStdString();
    // This switch works silently, unlike the accuracy switch below, which shows a message on each
    // change.
    EXPECT_TRUE(messages->shown.empty());

    QAction* accuracy = main->MenuItem("DynMaxAccuracy");
    // Two passes cover both states, so the ON and the OFF wording are each checked once, in
    // whichever order they come.
    for (int k = 0; k < 2; ++k) {
        accuracy->trigger();
        const bool on = ProgramSettings.DynFullAccuracyOn;
        ASSERT_FALSE(messages->shown.empty());
        EXPECT_EQ(messages->Last().text, MaxAccuracyMessage(on));
        const std::string ending = on ? "switched: ON" : "switched: OFF";
        // Compares only the tail of the message, 12 characters for ON and 13 for OFF, so the text
        // before it may change freely.
        EXPECT_EQ(messages->Last().text.substr(messages->Last().text.size() - ending.size()),
                  ending);
        EXPECT_EQ(accuracy->isChecked(), on);
    }
}

// The clock's wheel 1 moves with the moment: at the selected chart's place
// and settings, else at the default place; each clock gets the next number.
TEST_F(MainWindowCommandsTest, RealTimeClockTakesTheSelectedChartOrTheDefaults)
{
    // No chart is listed yet, so this first clock has to fall back on the default settings.
    main->RunCommand("AstroClock");
    const AnimWheelRecord& wheel = AnimatedCharts[1];
    EXPECT_TRUE(wheel.InUse);
    EXPECT_EQ(wheel.Method, -1);
    EXPECT_FALSE(wheel.Fixed);
    EXPECT_EQ(wheel.BaseChartId, 0);
    EXPECT_EQ(wheel.Chart.Zodiac, ProgramSettings.Ayanamsa);
    EXPECT_FLOAT_EQ(wheel.Chart.Details.Latitude, ProgramSettings.DefaultLatitude);
    // Starting a clock from the defaults must not make any chart current.
    EXPECT_EQ(CurrentChartSlot, -1);
    // An assertion, because the next line uses the pointer.
    ASSERT_NE(LoadedAnimateWindow(), nullptr);
    EXPECT_EQ(LoadedAnimateWindow()->windowTitle().toStdString(), "Real Time Clock 1");

    const int id = ListChart("Ann Lee", "Paris");
    SelectRows({1});
    main->RunCommand("AstroClock");
    // The title counts on to 2 although the moving chart is still read from record 1: the number
    // belongs to the clock, not to the record.
    EXPECT_EQ(LoadedAnimateWindow()->windowTitle().toStdString(), "Real Time Clock 2");
    EXPECT_EQ(CurrentChartSlot, ChartSlotOfId(id));
    // This and the checks below expect the values ListChart stored, which shows that the clock
    // took the selected chart rather than the defaults.
    EXPECT_EQ(AnimatedCharts[1].Chart.Details.Place, "Paris");
    EXPECT_FLOAT_EQ(AnimatedCharts[1].Chart.Details.Zone.hours, -1);
    EXPECT_EQ(AnimatedCharts[1].Chart.Zodiac, 2);
    EXPECT_EQ(AnimatedCharts[1].Chart.HouseSystem, 7);
    EXPECT_EQ(AnimatedCharts[1].Method, -1);
}

TEST_F(MainWindowCommandsTest, SynastryTakesTwoSelectedChartsElseTheChartChoice)
{
    // The report window's page objects, as start-up catalogues them.
    test::MakeStandardCatalogue();
    InitBuiltinTables();
    // Generating the report is switched off, since only the choice of the two chart slots is under
    // test.
    ReportViewGenerate = [](int) {};
    const int first = ListChart("Ann Lee", "Paris");
    const int second = ListChart("Bob Ray", "Rome");
    // A third chart stays unselected and, being listed last, is the current one. A command that
    // took the current chart instead of the selected pair would fail the checks below.
    ListChart("Cy Dee", "Oslo");
    SelectRows({1, 2});
    main->RunCommand("ReportSynastry");
    EXPECT_EQ(ReportViewChartSlot(), ChartSlotOfId(first));
    EXPECT_EQ(ReportViewSecondSlot(), ChartSlotOfId(second));
    EXPECT_TRUE(multiWheel.empty());

    // Three rows are not a pair, so the command asks for the charts through the multi-wheel window
    // instead of picking two itself.
    SelectRows({1, 2, 3});
    main->RunCommand("ReportSynastry");
    // Stops the test here if nothing was recorded, since the lines below index the list.
    ASSERT_EQ(multiWheel.size(), 1u);
    EXPECT_EQ(multiWheel[0].caption, "Synastry Grid / Reports");
    EXPECT_EQ(multiWheel[0].placements, (std::vector<std::string>{"Chart Across", "Chart Down"}));
    EXPECT_EQ(multiWheel[0].page, ProgramSettings.ViewMenu[9]);
    EXPECT_FALSE(multiWheel[0].modal);
}

TEST_F(MainWindowCommandsTest, AshtkootNeedsTwoChartsInTheList)
{
    // One chart is too few: the command must show its message and leave the multi-wheel window
    // alone. The second chart below lifts the refusal. No rows are picked in this test; what
    // changes between the two runs is the list.
    ListChart("Ann Lee", "Paris");
    main->RunCommand("mnuAshtkoot");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, "Ashtkoot Report requires two Charts");
    EXPECT_EQ(messages->Last().title, "Ashtkoot Report");
    EXPECT_TRUE(multiWheel.empty());
    ListChart("Bob Ray", "Rome");
    main->RunCommand("mnuAshtkoot");
    ASSERT_EQ(multiWheel.size(), 1u);
    EXPECT_EQ(multiWheel[0].caption, "Ashtkoot Reports / Wheels");
    EXPECT_EQ(multiWheel[0].page, ProgramSettings.ViewMenu[4]);
}

TEST_F(MainWindowCommandsTest, EachParanItemSwitchesItsOwnBit)
{
    // All four low bits are on. Item 1 switches the bit worth 2, so 15 becomes 13; item 3 switches
    // the bit worth 8, leaving 5; item 1 again adds its 2 back, giving 7.
    ProgramSettings.ParanFlag = 15;
    // The flag was written straight into the settings, so the menus are brought into line with it
    // before any item is triggered.
    main->ApplySettingsToMenus();
    main->MenuItem("Parans", 1)->trigger();
    EXPECT_EQ(ProgramSettings.ParanFlag, 13);
    main->MenuItem("Parans", 3)->trigger();
    EXPECT_EQ(ProgramSettings.ParanFlag, 5);
    main->MenuItem("Parans", 1)->trigger();
    EXPECT_EQ(ProgramSettings.ParanFlag, 7);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(MainWindowCommandsTest, FolderCommandsOpenTheirFolderAndSettingsFilesAsk)
{
    main->RunCommand("UtilFolder");
    main->RunCommand("UtilSwissFolder");
    ASSERT_EQ(opened.size(), 2u);
    // The expected text takes the same route through QUrl as the recorded one, so characters that
    // a URL encodes cannot cause a false difference.
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(FolderPaths[fpUserFiles]))
                             .toString()
                             .toStdString());
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(QString::fromStdString(FolderPaths[fpSwissEph]))
                             .toString()
                             .toStdString());

    const std::string file = FolderPaths[fpSettings] + "Zenthra9.ini";
    // With the file gone, its mere existence afterwards tells whether the command wrote it.
    std::filesystem::remove(file);
    // The answer has to be given before the command runs, because the question is asked inside
    // RunCommand.
    messages->Answer(msg::Cancel);
    main->RunCommand("SaveDefaults");
    EXPECT_EQ(messages->Last().title, "Save Defaults");
    EXPECT_FALSE(std::filesystem::exists(file)) << "Cancel writes nothing";
    messages->Answer(msg::OK);
    main->RunCommand("SaveDefaults");
    EXPECT_TRUE(std::filesystem::exists(file));

    // Changes the setting in memory only. The file saved above still holds 15, so reading 15
    // afterwards proves that the value came from there.
    ProgramSettings.ParanFlag = 3;
    // Drops the earlier messages, so that shown[0] below is the first one the restore command
    // shows.
    messages->Clear();
    messages->Answer(msg::OK);
    main->RunCommand("RestoreDefaults");
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->shown[0].title, "Restore Defaults");
    EXPECT_EQ(ProgramSettings.ParanFlag, 15) << "the saved value comes back";
}

// Charts with birth data of their own join the birthday reminders; derived
// charts are passed over, and nothing selected still says how many.
TEST_F(MainWindowCommandsTest, BirthdayRemindersCountTheRadixCharts)
{
    main->RunCommand("mnuChartBirthday");
    ASSERT_EQ(messages->shown.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a test of
    // the beginning of the text.
    EXPECT_EQ(messages->Last().text.rfind("You have added 0 charts", 0), 0u);
    ListChart("Ann Lee", "Paris");
    const int derived = ListChart("Ann Progressed", "Paris");
    // The class is changed after listing, so the row stays in the list and can be selected with
    // the others. Three rows are then selected but only two charts are counted.
    ChartSlot(ChartSlotOfId(derived)).Chart.ChartClass = ChartClassSecondaryProgressed;
    ListChart("Bob Ray", "Rome");
    main->lvCharts->selectAll();
    main->RunCommand("mnuChartBirthday");
    EXPECT_EQ(messages->Last().text.rfind("You have added 2 charts", 0), 0u);
    // The message alone could miscount, so the written file is checked for the names as well.
    const std::string list = test::ReadFileBytes(FolderPaths[fpSettings] + "Birthday.ini");
    EXPECT_NE(list.find("Ann Lee"), std::string::npos);
    EXPECT_NE(list.find("Bob Ray"), std::string::npos);
    EXPECT_EQ(list.find("Ann Progressed"), std::string::npos);
}

TEST_F(MainWindowCommandsTest, FeaturesOutsideThisVersionSaySo)
{
    for (const char* command : {"UtilEGen", "mnuCalendar", "mnuSabianOracle"}) {
        // Cleared on each pass, so a size of 1 means exactly one message from this command.
        messages->Clear();
        main->RunCommand(command);
        ASSERT_EQ(messages->shown.size(), 1u) << command;
        EXPECT_NE(messages->Last().text.find("is not part of this version"), std::string::npos);
    }
}

// The diagnostics window converts a date to its Julian day and back, and the
// glyph table stops after its fifth column.
TEST_F(MainWindowCommandsTest, DiagnosticsConvertDatesAndLayTheGlyphsOut)
{
    double jd = 0;
    ASSERT_TRUE(DiagnosticsJulianDayOfText("2014.01.09", jd));
    // Julian days begin at noon, so midnight at the start of a date falls on a half: 2456666.5.
    EXPECT_DOUBLE_EQ(jd, 2456666.5);
    EXPECT_EQ(DiagnosticsJulianDayText(jd), "2456666.5");
    // The month is padded with a blank and the day is not: the 9th gives "1.9." here and the 10th
    // gives "1.10." further down.
    EXPECT_EQ(DiagnosticsDateText(jd), " 2014. 1.9.");
    // Only the separator differs from the text accepted above, and dashes are refused.
    EXPECT_FALSE(DiagnosticsJulianDayOfText("2014-01-09", jd));

    // 500 x 200: rows at 5, 38, 71, 104, 137 and 170 (137 + 63 = 200 does
    // not pass the height), five columns of 100 pixels, then no more.
    const std::vector<GlyphTableCell> cells = GlyphTableLayout(100, 500, 200);
    // 100 glyphs are asked for, but six rows in five columns hold 30. The cells run down a column
    // first: cell 5 is the sixth row, at 5 + 5 x 33 = 170, and cell 6 starts the second column,
    // with its text at 100 + 10 = 110.
    ASSERT_EQ(cells.size(), 30u);
    EXPECT_EQ(cells[5].top, 170);
    EXPECT_EQ(cells[6].top, 5);
    EXPECT_EQ(cells[6].textLeft, 110);
    EXPECT_EQ(cells[6].textRight, 175);
    EXPECT_EQ(cells[29].glyphRight, 495);
    EXPECT_EQ(GlyphTableLayout(3, 500, 200).size(), 3u);

    main->RunCommand("TarvelTestFormLaunch");
    // The window is looked up by object name among the main window's children, so both the name
    // and the parent matter.
    auto* window = main->findChild<DiagnosticsWindow*>("TarvelTestForm");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Tarvel Test");
    EXPECT_EQ(window->Input2->text().toStdString(), "2014.01.09");
    EXPECT_EQ(window->InputText->text().toStdString(), "2456666.5");
    window->InputText->setText("2456667.5");
    // Setting the text from code moves no keyboard focus, so the handler is called directly. One
    // day more than before turns the 9th into the 10th.
    window->InputText_LostFocus();
    EXPECT_EQ(window->Input2->text().toStdString(), " 2014. 1.10.");
    // The registry probes read the machine-wide keys of the registry file.
    ASSERT_TRUE(SetRegValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\7-Zip", "", "Path", "/usr/lib/p7zip"));
    window->RegCheck->click();
    ASSERT_EQ(window->OutputLines().size(), 6u);
    EXPECT_EQ(window->OutputLines()[2], "Trying to find Path in SOFTWARE\\7-Zip");
    EXPECT_EQ(window->OutputLines()[3], "  Found this: /usr/lib/p7zip");
    EXPECT_EQ(window->OutputLines()[1], "  Found this: ");
    CreateGlyphSet();
    // The folder and the file name are joined without a separator, so ZN_RESOURCES_DIR must end in
    // a slash.
    TheGlyphSet->ReadExtraGlyphs(std::string(ZN_RESOURCES_DIR) +
                                 "User Files/Points & Colors/AstGlyphs2.dat");
    ASSERT_GT(TheGlyphSet->NumExtraPoints(), 0);
    window->ShowGlyphs_Click();
    // Lets pending events, repaints among them, run before the window is captured.
    QApplication::processEvents();
    std::filesystem::create_directories(ZN_ARTIFACTS_DIR);
    window->grab().toImage().save(QString(ZN_ARTIFACTS_DIR) + "diagnostics_window.png");
    // The table draws in the output area: dark pixels in its first cell.
    const QImage area = window->Picture1->pixmap().toImage();
    int dark = 0;
    // The cell is one fifth of the area wide, for the five columns, and about one row high. Each
    // comparison adds 0 or 1, and more than 10 dark pixels are required, so a stray dot does not
    // pass.
    for (int y = 5; y < 35; ++y)
        for (int x = 10; x < area.width() / 5; ++x)
            dark += qGray(area.pixel(x, y)) < 128;
    EXPECT_GT(dark, 10);
}

} // namespace
} // namespace zn
