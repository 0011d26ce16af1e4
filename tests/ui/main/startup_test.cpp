// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "../ui_pictures.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/chart_list_text.h"
#include "calc/derived/derived_dispatch.h"
#include "calc/directions/primary_directions_class.h"
#include "core/files/ephemeris_recovery.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_path_repair.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/settings/report_settings.h"
#include "core/shell/chart_command_state.h"
#include "core/shell/startup_command_line.h"
#include "core/shell/startup_messages.h"
#include "core/tables/colour_files.h"
#include "core/tables/planet_order.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/ostrel_record.h"
#include "data/places/place_lists.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/output/page_windows.h"
#include "pages/output/recent_pages.h"
#include "pages/print/print_queue.h"
#include "pages/wheel/aspect_lines.h"
#include "pages/wheel/wheel_canvas.h"
#include "pages/wheel/wheel_design.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/single_instance.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/chart_list_windows.h"
#include "ui/common/colour_scheme_settings.h"
#include "ui/common/control_helpers.h"
#include "ui/database/chart_export_calculation.h"
#include "ui/database/chart_saving.h"
#include "ui/database/new_chart.h"
#include "ui/main/chart_list_cells.h"
#include "ui/main/main_window.h"
#include "ui/main/startup.h"
#include "ui/main/startup_signals.h"
#include "ui/main/startup_state.h"
#include "ui/main/window_services.h"
#include "ui/shell/splash_window.h"
#include "ui/views/chart_view.h"

namespace zn {
namespace {

// The main list's default columns are Type, # and Name.
constexpr int kNameColumn = 2;

// Every start runs in a home of its own, with the installation's copy of the
// settings file in the system settings folder.
class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        handOver = test::MakeTempFolder("runtime");
        systemCopy = SystemSettingsFolder() + "Zenthra9.ini";
        test::WriteFileBytes(systemCopy, "[Zenthra]\r\nSystemDataPath=/opt/zenthra\r\n"
                                         "BypassINIRepair=2\r\nFromInstallation=1\r\n"
                                         "[Colours]\r\nBack=7\r\n");
    }
    void TearDown() override
    {
        startup.reset();
        test::ResetProgramState();
        home.reset();
    }

    StartupOutcome Start(const std::string& line)
    {
        startup = std::make_unique<Startup>(handOver);
        return startup->Run(line, false);
    }
    std::string UserSettings() const { return FolderPaths[fpSettings] + "Zenthra9.ini"; }

    ScopedRecordingMessages messages;
    std::optional<test::TempHome> home;
    std::string handOver, systemCopy;
    std::unique_ptr<Startup> startup;
};

TEST_F(StartupTest, FirstRunBuildsTheUserSettingsAndOpensTheMainWindow)
{
    CurrentInterpType = 0;
    messages->Answer(msg::No); // to the first run's news question
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    EXPECT_EQ(MainSettingsFile, UserSettings());
    EXPECT_EQ(CurrentInterpType, 1) << "natal interpretations until a pair is chosen";
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "FromInstallation"), "1");
    EXPECT_EQ(ReadProfileString(UserSettings(), "Colours", "Back"), "7");
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "SystemDataPath", "none"), "none");
    EXPECT_FALSE(ReadProfileString(UserSettings(), "Zenthra", "LastSessionBegin").empty());

    MainMenu* main = startup->Main();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(startup->Splash()->isVisible());
    EXPECT_EQ(main->windowTitle().toStdString(), "Zenthra v" ZN_VERSION_STRING);
    // The only boxes allowed are the calculation's warning about asteroid
    // files that the system's ephemeris package does not ship, and the first
    // run's question about news links, asked once; then it is no first run.
    int newsQuestions = 0;
    for (const MessageRequest& shown : messages->shown)
        if (shown.title == kNewsQuestionTitle)
            ++newsQuestions;
        else if (shown.text.rfind("Swiss Ephemeris file/s missing", 0) != 0)
            ADD_FAILURE() << shown.title << ": " << shown.text;
    EXPECT_EQ(newsQuestions, 1);
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "FirstRun"), "0");

    // No charts from before: no question, chart commands off, a print queue
    // whose commands wait for its first job.
    EXPECT_EQ(ChartListCount, 0);
    EXPECT_FALSE(main->MenuItem("ChartSave")->isEnabled());
    EXPECT_FALSE(main->MenuItem("Animate", 4)->isEnabled());
    EXPECT_FALSE(main->MenuItem("PrintQueue")->isEnabled());
    EXPECT_FALSE(main->MenuItem("PrintClear")->isEnabled());
    EXPECT_NE(ThePrintQueue, nullptr);

    // The shipped background drawing lies behind the panels.
    main->resize(900, 600);
    main->grab();
    EXPECT_TRUE(main->BackgroundPictureShown());
    test::KeepRender(main->grab().toImage(), "main_window.png");
}

TEST_F(StartupTest, FirstRunKeepsWhatTheUserAlreadyHas)
{
    MakeFolderPath(FolderPaths[fpSettings]);
    test::WriteFileBytes(UserSettings(), "[Colours]\r\nBack=3\r\nOwn=4\r\n");
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    EXPECT_EQ(ReadProfileString(UserSettings(), "Colours", "Back"), "3");
    EXPECT_EQ(ReadProfileString(UserSettings(), "Colours", "Own"), "4");
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "FromInstallation"), "1");
}

TEST_F(StartupTest, LoadedSettingsReachTheMenusAndTheColourSchemes)
{
    MakeFolderPath(FolderPaths[fpSettings]);
    test::WriteFileBytes(UserSettings(), "[Zenthra]\r\nSaveOnExit=0\r\n");
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    EXPECT_FALSE(ProgramSettings.SaveOnExit);
    EXPECT_FALSE(startup->Main()->MenuItem("SaveSettings")->isChecked());
    EXPECT_EQ(ColourSchemeTable[0].Signs, ProgramSettings.ColSgnFileName);
    EXPECT_EQ(LastAppliedSchemeSlot, 0);
}

// A chosen rulership system beyond those the rulership file holds falls back
// to the first, in the settings that are saved again.
TEST_F(StartupTest, RulershipLevelBeyondTheLoadedSystemsBecomesTheFirst)
{
    MakeFolderPath(FolderPaths[fpSettings]);
    test::WriteFileBytes(UserSettings(), "[Zenthra]\r\nRulershipLevel=99\r\n");
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    ASSERT_LT(RulershipSystemCount, 99);
    EXPECT_EQ(ProgramSettings.RulershipLevel, 1);
}

// The shade of the chart background is known from the start, and a screen
// scheme applied later brings its own: text on a black background is white.
TEST_F(StartupTest, ContrastColourFollowsTheBackgroundFromTheStart)
{
    MakeFolderPath(FolderPaths[fpSettings]);
    test::WriteFileBytes(UserSettings(), "[Zenthra]\r\nColSchemeScreen=Dark Background\r\n");
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    ASSERT_LE(MaxColourComponent(ResolveColour(ProgramSettings.BackColor)), 128);
    EXPECT_TRUE(DarkBackground);
    EXPECT_EQ(ContrastColour, kWhite);
    ColourSchemeRecord light = ColourSchemeOfSettings(ProgramSettings);
    light.BackColor = 0xFFFFFF;
    LoadColourSchemeIntoSettings(light, 0, {});
    EXPECT_FALSE(DarkBackground);
    EXPECT_EQ(ContrastColour, kBlack);
}

// What reads the shade: the "Reverse" flag saved with the settings, the
// pages' screen text and the chart list's text, from the start with the dark
// scheme; a system colour is judged by the colour it stands for.
TEST_F(StartupTest, DarkBackgroundReachesTheSavedFlagAndTheTextOnTheBackground)
{
    MakeFolderPath(FolderPaths[fpSettings]);
    test::WriteFileBytes(UserSettings(), "[Zenthra]\r\nColSchemeScreen=Dark Background\r\n");
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    ASSERT_TRUE(DarkBackground);
    MainMenu& main = *startup->Main();
    main.SetMainColors();
    EXPECT_EQ(main.lvCharts->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(CurrentPageDevice.ScreenForeColour, kWhite);
    EXPECT_TRUE(ReportSettingsNow().DarkBackground) << "the reports' light grey";
    ASSERT_TRUE(SaveProgramSettings(""));
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "Reverse"), "-1");

    // The window background system colour is white on this desktop, though
    // its number's low bytes are small.
    ColourSchemeRecord system = ColourSchemeOfSettings(ProgramSettings);
    system.BackColor = static_cast<std::int32_t>(0x80000005);
    LoadColourSchemeIntoSettings(system, 0, {});
    ASSERT_GT(MaxColourComponent(ResolveColour(ProgramSettings.BackColor)), 128);
    EXPECT_FALSE(DarkBackground);
    main.SetMainColors();
    EXPECT_EQ(main.lvCharts->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(CurrentPageDevice.ScreenForeColour, kBlack);
    EXPECT_FALSE(ReportSettingsNow().DarkBackground);
    ASSERT_TRUE(SaveProgramSettings(""));
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "Reverse"), "0");
}

// The recent pages restored at start show in the View menu; once the main
// window is gone a new page reaches no window (it used to reach the window
// it had been given when its menus were built, after that was deleted).
TEST_F(StartupTest, RecentPagesReachTheViewMenuWhileTheMainWindowIsOpen)
{
    MakeFolderPath(FolderPaths[fpSettings]);
    test::WriteFileBytes(UserSettings(), "[Zenthra]\r\nUserPage1=/p/natal.pag\r\n");
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    QAction* item = startup->Main()->MenuItem("mnuViewUser", 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), "&1 natal.pag");
    EXPECT_TRUE(item->isVisible());
    startup.reset();
    AddToRecentFiles("/p/later.pag");
    EXPECT_EQ(RecentPages[1], "/p/later.pag");
    EXPECT_EQ(RecentPages[2], "/p/natal.pag");
}

// Keys whose values live in other objects: the planet order table and the
// primary directions object take them on load and give them back on save.
TEST_F(StartupTest, PlanetOrderAndPrimaryRatesReachTheirObjects)
{
    std::string order;
    for (int position = 1; position <= 50; ++position) {
        const int point = 51 - position;
        order += (point < 10 ? "0" : "") + std::to_string(point);
    }
    MakeFolderPath(FolderPaths[fpSettings]);
    test::WriteFileBytes(UserSettings(), "[Zenthra]\r\nPlanetOrder=" + order +
                                             "\r\nPrimRateMethod=3\r\nPrimRateConverse=2\r\n");
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    EXPECT_EQ(PlanetOrderTable[1], 50);
    EXPECT_EQ(PlanetOrderTable[50], 1);
    EXPECT_EQ(PointInPlanetOrder(2), 49);
    ASSERT_NE(PrimaryDirections, nullptr);
    EXPECT_EQ(PrimaryDirections->PrimaryRateKey(), 3);
    EXPECT_EQ(PrimaryDirections->ConverseMethod(), 2);

    std::swap(PlanetOrderTable[1], PlanetOrderTable[2]);
    PrimaryDirections->SetPrimaryRateKey(5);
    ASSERT_TRUE(SaveProgramSettings(""));
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "PlanetOrder"),
              "4950" + order.substr(4));
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "PrimRateMethod"), "5");
}

// The aspect set, aspect order and point selections follow the loaded
// settings, from the files the first run copied into the user files.
TEST_F(StartupTest, AspectSettingsReachTheAspectSetAndPointSelections)
{
    MakeFolderPath(FolderPaths[fpSettings]);
    test::WriteFileBytes(
        UserSettings(),
        "[Zenthra]\r\nAspectFileName=stars\r\nAspectOrder=0201030405060708091011121314"
        "15161718192021222324\r\n");
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    EXPECT_EQ(TheAspectManager.BaseAspectFile(), "stars");
    EXPECT_EQ(CurrentAspectSet.Description, "Fixed stars: conjunction and opposition, 1 degree");
    EXPECT_EQ(AspectOrderTable[1], 2);
    EXPECT_TRUE(DisplayedPoints.Selected(ptMars, 1));
    EXPECT_FALSE(DisplayedPoints.Selected(ptVesta, 1)); // plan&ch: planets and angles only
    EXPECT_TRUE(AspectedPoints.Selected(ptVesta, 1));
}

// The colour scheme's aspect colours reach the aspect set at start, and
// with them the aspect lines: the opposition of the shipped scheme is red.
TEST_F(StartupTest, SchemeAspectColoursReachTheAspectLines)
{
    AspectColourTable.fill(0); // what a fresh process holds before the scheme
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    ASSERT_EQ(AspectColours[aspOpposition] & 0xFFFFFF, 0x0000FF);
    for (int n = 1; n <= kStandardAspectCount; ++n)
        EXPECT_EQ(CurrentAspectSet.Record(n).Colour, AspectColours[static_cast<size_t>(n)]) << n;

    // Sun 10 and Mars 190: one exact opposition through the centre.
    CalcChartSlot chart;
    chart.Chart.ChartClass = 1;
    chart.Chart.Coordinates = 1;
    for (int h = 1; h <= 12; ++h)
        chart.Cusps[static_cast<size_t>(h)] = 30.0 * (h - 1);
    AspectChartPoints = {};
    for (const auto& [point, longitude] : {std::pair{ptSun, 10.0}, std::pair{ptMars, 190.0}}) {
        chart.Longitude[static_cast<size_t>(point)] = longitude;
        chart.DisplayedPoints[static_cast<size_t>(++chart.DisplayedPointCount)] =
            static_cast<std::int16_t>(point);
        AspectChartPoints[static_cast<size_t>(point)][1] = true;
        AspectedPoints.Select(point, 1, true);
    }
    WheelDesignRecord design;
    design.NumCircles = 1;
    design.CircleRadius[0] = 1.0f;
    design.AspectLines.InnerCircle = design.AspectLines.OuterCircle = 1;
    design.AspectLines.MarkWidth1 = design.AspectLines.MarkWidth2 = 1;
    AspectLineOptions options;
    options.aspectGlyphs = false;
    options.highlight.Algorithm = haNone;
    ImageDrawContext dc(200, 200);
    const WheelCanvas w{dc, 100, 100, 90, 0};
    const std::vector<AspectLineEntry> entries = ChartAspectEntries(chart, 1);
    DrawWheelAspectLines(w, design, {chart, chart, true, 0, 0}, entries, entries, options);
    const QColor centre = dc.Finish().pixelColor(100, 100);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 80);
    EXPECT_LT(centre.blue(), 80);
}

// Every start writes the page designer's column definitions from the page
// tables' catalogues: 63 point columns and 14 aspect columns.
TEST_F(StartupTest, ColumnDefinitionFilesAreWrittenAtStart)
{
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    const std::string points = test::ReadFileBytes(FolderPaths[fpAppDataLocal] + "plist.dfn");
    const std::string aspects = test::ReadFileBytes(FolderPaths[fpAppDataLocal] + "alist.dfn");
    EXPECT_EQ(points.rfind("1,5,\"Point's Symbol\",-1\r\n2,6,\"Point's Abbreviation\",0\r\n", 0),
              0u)
        << points;
    EXPECT_NE(points.find("63,25,\"Temprature\",0\r\n"), std::string::npos) << points;
    EXPECT_EQ(std::count(points.begin(), points.end(), '\n'), 63);
    EXPECT_EQ(aspects.rfind("1,5,\"Aspect's Symbol\",-1\r\n", 0), 0u) << aspects;
    EXPECT_EQ(std::count(aspects.begin(), aspects.end(), '\n'), 14);
}

TEST_F(StartupTest, ChartFilesWithPositionsCanBeWrittenOnceStarted)
{
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    ChartRecord chart;
    InitChartRecord(chart, CalcOptions());
    chart.Details.Name = "Export";
    chart.Details.DateTime.year = 1990;
    chart.Details.DateTime.month = 6;
    chart.Details.DateTime.day = 15;
    std::string record;
    ChartExportCalculation positions;
    EXPECT_TRUE(WriteOstrelRecord(chart, &positions, record));
    EXPECT_FALSE(record.empty());
    for (int slot = kFirstTempSlot; slot <= kLastTempSlot; ++slot)
        EXPECT_FALSE(IsTempChartSlotHeld(slot)) << "temporary slot " << slot << " given back";
}

TEST_F(StartupTest, VersionMarkIsWrittenWhenTheMainWindowCloses)
{
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "VersionMark"), "");
    startup->Main()->close();
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "VersionMark"), "9008");
}

// The default place becomes the first favourite at start-up, and both place
// lists are written when the main window closes.
TEST_F(StartupTest, PlaceListsStartWithTheDefaultPlaceAndAreSavedOnClose)
{
    MakeFolderPath(FolderPaths[fpSettings]);
    test::WriteFileBytes(UserSettings(), "[Zenthra]\r\nPlace=Ballarat\r\nCountry=VIC\r\n");
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    ASSERT_FALSE(PlaceLists[0].empty());
    EXPECT_EQ(PlaceLists[0][0].placeName, "Ballarat");
    std::filesystem::remove(PlaceListFile(0));
    startup->Main()->close();
    EXPECT_TRUE(std::filesystem::exists(PlaceListFile(0)));
}

// The main window opens maximised the first time, stores its placement in
// ZNDesktop.ini when it closes, and comes back there at the next start.
TEST_F(StartupTest, MainWindowPlacementIsStoredAndRestored)
{
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    MainMenu* main = startup->Main();
    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized) << "nothing stored yet";
    main->showNormal();
    main->setGeometry(40, 30, 700, 500);
    QApplication::processEvents();
    const QRect placed = main->geometry();
    main->close();
    const std::string desktop = DesktopSettingsFile();
    EXPECT_EQ(ReadProfileString(desktop, "Form MainMenu", "State"), "0");
    EXPECT_EQ(ReadProfileString(desktop, "Form MainMenu", "Width"),
              std::to_string(placed.width() * 15));

    startup.reset();
    ResetCalcChartList();
    ResetChartListManagement();
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    EXPECT_FALSE(startup->Main()->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(startup->Main()->geometry().size(), placed.size());
}

// Without ephemeris files anywhere (the default folder empty, no recovery
// copy) the start stops with the ephemeris message before any window opens.
// A damaged atlas is told once at start-up, with what is wrong and how to
// mend it; the program starts all the same.
TEST_F(StartupTest, DamagedAtlasIsToldAtStartWithHowToMendIt)
{
    const char* envAtlas = std::getenv("ZENTHRA_ATLAS_DIR");
    const std::string keptEnv = envAtlas ? envAtlas : "";
    const std::string folder = test::MakeTempFolder("atlas");
    test::WriteFileBytes(folder + "zenthra-atlas.bin", "ZNATLAS");
    ::setenv("ZENTHRA_ATLAS_DIR", folder.c_str(), 1);
    messages->Answer(msg::No); // to the first run's news question
    const StartupOutcome outcome = Start("");
    if (envAtlas)
        ::setenv("ZENTHRA_ATLAS_DIR", keptEnv.c_str(), 1);
    else
        ::unsetenv("ZENTHRA_ATLAS_DIR");
    EXPECT_EQ(outcome, StartupOutcome::Running);
    int told = 0;
    for (const MessageRequest& m : messages->shown) {
        if (m.text.find("zenthra-atlas.bin") == std::string::npos)
            continue;
        ++told;
        EXPECT_NE(m.text.find(folder), std::string::npos) << m.text;
        EXPECT_NE(m.text.find("scripts/run.sh"), std::string::npos) << m.text;
    }
    EXPECT_EQ(told, 1);
}

TEST_F(StartupTest, MissingEphemerisStopsTheStart)
{
    const char* envPath = std::getenv("SE_EPHE_PATH");
    const std::string keptEnv = envPath ? envPath : "";
    ::unsetenv("SE_EPHE_PATH");
    SetDefaultSwissEphFolder(test::MakeTempFolder("no-ephemeris"));
    EXPECT_EQ(Start(""), StartupOutcome::EphemerisMissing);
    SetDefaultSwissEphFolder("");
    if (envPath)
        ::setenv("SE_EPHE_PATH", keptEnv.c_str(), 1);
    EXPECT_EQ(startup->Main(), nullptr) << "no main window";
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->Last().text, EphemerisMissingText());
    EXPECT_EQ(messages->Last().title, "Zenthra");
}

// The path repair runs when the settings do not bypass it; with no user
// files folder (its parent is a file, so it cannot be made) it fails and the
// start stops with the repair message before any window opens.
TEST_F(StartupTest, FailedPathRepairStopsTheStart)
{
    test::WriteFileBytes(systemCopy, "[Zenthra]\r\nBypassINIRepair=0\r\n");
    InitFolders(FolderLayoutOf(ProgramFolder()));
    const std::string userFiles = FolderPaths[fpUserFiles];
    std::string parent = userFiles.substr(0, userFiles.size() - 1);
    parent = parent.substr(0, parent.rfind('/'));
    std::filesystem::remove_all(parent);
    test::WriteFileBytes(parent, "a file where the documents folder belongs");
    EXPECT_EQ(Start(""), StartupOutcome::RepairFailed);
    EXPECT_EQ(startup->Main(), nullptr) << "no main window";
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->Last().text, RepairFailureText(kRepairUserFolderMissing));
}

// Paths of another machine's user files folder are pointed at this one's
// before anything reads them; the start then goes on as usual.
TEST_F(StartupTest, PathRepairPointsOldPathsAtTheUserFilesFolder)
{
    test::WriteFileBytes(systemCopy, "[Zenthra]\r\nBypassINIRepair=0\r\n"
                                     "[Folders]\r\nChartPath=C:\\Users\\ann\\Documents\\"
                                     "Zenthra User Files\\Charts\\Family\\\r\n");
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    ASSERT_NE(startup->Main(), nullptr);
    EXPECT_EQ(ReadProfileString(UserSettings(), "Folders", "ChartPath"),
              FolderPaths[fpUserFiles] + "Charts/Family/");
}

// The comments column of the chart list reads the comment of a saved chart
// from its chart file, through the services the start installs.
TEST_F(StartupTest, CommentsColumnReadsTheSavedChartsCommentFromItsFile)
{
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    MakeFolderPath(FolderPaths[fpCharts]);
    ProgramSettings.ChartFileName = "family";
    ProgramSettings.ChartFileExt = ".ZNcht";
    int status = -1;
    CreateChartFile(FolderPaths[fpCharts] + "family.ZNcht", ChartFileV5, "Family", status);
    ASSERT_EQ(status, 0);
    const int slot = TakeChartSlot();
    ChartSlot(slot).Chart.ChartClass = 1;
    ChartSlot(slot).Chart.ChartType = 1;
    ChartSlot(slot).Chart.Details.Name = "Ada";
    ChartSlot(slot).Chart.Details.DateTime.year = 1990;
    ChartSlot(slot).Chart.Details.DateTime.month = 5;
    ChartSlot(slot).Chart.Details.DateTime.day = 17;
    ChartSlot(slot).ChartId = 1;
    ChartSlotComment(slot) = "Rectified\r\nfrom a letter";
    CurrentChartSlot = static_cast<std::int16_t>(slot);
    std::int16_t askForFile = 0, replace = 0;
    SaveChart(askForFile, replace);
    ASSERT_EQ(ChartSlot(slot).SavedFile, FolderPaths[fpCharts] + "family.ZNcht");

    ChartSlotComment(slot) = "only in memory";
    EXPECT_EQ(ChartListCellText(17, slot), "Rectified\r\nfrom a letter");
}

// A stored progression read from a chart file is rebuilt from the birth its
// record keeps and listed like any chart the user opens.
TEST_F(StartupTest, StoredProgressionIsRebuiltAndListed)
{
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    ChartRecord natal;
    InitChartRecord(natal, CalcOptions());
    natal.Details.Name = "Ann London";
    natal.Details.DateTime.year = 1985;
    natal.Details.DateTime.month = 6;
    natal.Details.DateTime.day = 14;
    natal.Details.DateTime.hour = 9;
    natal.Details.DateTime.minute = 30;
    natal.Details.Zone = MakeZoneRecord(-1.0f, "BST");
    natal.Details.Longitude = 0.1278f;
    natal.Details.Latitude = 51.5074f;
    const int base = CalcRadixChart(natal, "", EventList{}, "", 0, 0, CalcOptions());
    ASSERT_GE(base, 1);
    SubsidiaryRequestRecord request;
    request.ChartClass = static_cast<std::uint8_t>(ChartClassSecondaryProgressed);
    request.ChartType = 1;
    request.Details = natal.Details;
    request.Details.DateTime.year = 2010;
    request.Rate = 1;
    const int made =
        CalcSubsidiaryChart(base, 0, request, DerivedChartOptions(CalcOptions()), [](int) {});
    ASSERT_GE(made, 1);
    const CalcChartSlot progressed = ChartSlot(made);

    const int listedBefore = ChartListCount;
    KeepNewChart(CalcStoredChart(progressed.Chart, "", EventList{}, "", 0, 0, CalcOptions()), 0,
                 false);
    EXPECT_EQ(ChartListCount, listedBefore + 1);
    bool found = false;
    const int slot = startup->Main()->GetChartIndex(found);
    ASSERT_TRUE(found);
    EXPECT_EQ(ChartSlot(slot).Chart.ChartClass, ChartClassSecondaryProgressed);
    for (int p = 1; p <= 10; ++p)
        EXPECT_NEAR(ChartSlot(slot).Longitude[p], progressed.Longitude[p], 1e-6) << p;
}

TEST_F(StartupTest, TermSignalClosesTheMainWindowInOrder)
{
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    InstallStopSignals();
    ASSERT_EQ(::raise(SIGTERM), 0);
    QElapsedTimer waited;
    waited.start();
    while (!StopRequested() && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(StopRequested());
    EXPECT_FALSE(startup->Main()->isVisible());
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "VersionMark"), "9008");
}

// Runs the application's event loop as the program does after its start,
// with `action` posted first; false when the loop was still running after
// ten seconds (then it is ended).
bool EventLoopEndsAfter(const std::function<void()>& action)
{
    bool timedOut = false;
    QTimer failSafe;
    failSafe.setSingleShot(true);
    QObject::connect(&failSafe, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    failSafe.start(10000);
    QTimer::singleShot(0, action);
    QApplication::exec();
    return !timedOut;
}

// Chart > Exit and a stop signal each end the program while the chart page
// window is open: its close only hides it, so the main window's close has
// to close it for good.
TEST_F(StartupTest, ExitWithAChartWindowOpenEndsTheEventLoop)
{
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    TheChartView().ShowChartView(true);
    ASSERT_TRUE(TheChartView().isVisible());
    MainMenu* main = startup->Main();
    EXPECT_TRUE(EventLoopEndsAfter([main] { main->RunCommand("ExitSystem"); }));
    EXPECT_FALSE(TheChartView().isVisible());
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "VersionMark"), "9008");
    ResetChartView();
}

TEST_F(StartupTest, TermSignalWithAChartWindowOpenEndsTheEventLoop)
{
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    TheChartView().ShowChartView(true);
    InstallStopSignals();
    EXPECT_TRUE(EventLoopEndsAfter([] { ::raise(SIGTERM); }));
    EXPECT_FALSE(TheChartView().isVisible());
    EXPECT_FALSE(startup->Main()->isVisible());
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "VersionMark"), "9008");
    ResetChartView();
}

TEST_F(StartupTest, VersionEightSettingsAreAdopted)
{
    test::WriteFileBytes(FolderPaths[fpSettings] + "zenthra8.ini",
                         "[Zenthra]\r\nFirstRun=0\r\nBypassINIRepair=2\r\nMine=8\r\n");
    test::WriteFileBytes(FolderPaths[fpSettings] + "zenthra7.ini", "[Zenthra]\r\nMine=7\r\n");
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "Mine"), "8");
    // The adoption turned the first run back on: the main window asked its
    // questions and turned it off again.
    bool asked = false;
    for (const MessageRequest& shown : messages->shown)
        asked = asked || shown.title == kNewsQuestionTitle;
    EXPECT_TRUE(asked);
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "FirstRun"), "0");
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "FromInstallation"), "")
        << "the adopted file had cleared FirstRun, so no first-run copy ran";
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "MainBackGraphicFile"),
              FolderPaths[fpProgram] + "ZN9Back.svg");
    EXPECT_EQ(ReadProfileString(UserSettings(), "Zenthra", "ViewMenu0"), StandardViewPages[0]);
}

struct DebugCase {
    const char* name;
    const char* line;
    bool debug;
};

void PrintTo(const DebugCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartupDebugTest : public StartupTest, public ::testing::WithParamInterface<DebugCase> {};

TEST_P(StartupDebugTest, DebugOnlyInExactCase)
{
    ASSERT_EQ(Start(GetParam().line), StartupOutcome::Running);
    EXPECT_EQ(DebugMode, GetParam().debug);
    EXPECT_EQ(startup->Main()->MenuItem("mnuDebug")->isVisible(), GetParam().debug);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupDebugTest,
                         ::testing::Values(DebugCase{"Exact", "/debug", true},
                                           DebugCase{"Capitals", "/DEBUG", false},
                                           DebugCase{"Trailing", "/debug ", false}),
                         test::NameOfCase{});

TEST_F(StartupTest, SecondStartHandsItsCommandLineToTheFirst)
{
    test::WriteFileBytes(handOver + "parmline.tmp", "LOAD stale.ZNcht\r\n");
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    std::vector<std::string> received;
    startup->Main()->SetCommandLineLoader(
        [&](const std::string& line) { received.push_back(line); });
    startup->Main()->Timer1_Timer();
    EXPECT_TRUE(received.empty()) << "a hand-over left from before is never replayed";

    Startup second(handOver);
    EXPECT_EQ(second.Run("LOAD x.ZNcht", false), StartupOutcome::HandedOver);
    EXPECT_EQ(second.Main(), nullptr) << "the second copy opens no window";
    CalcRunBusy = true;
    startup->Main()->Timer1_Timer();
    CalcRunBusy = false;
    EXPECT_TRUE(received.empty()) << "the hand-over waits while a run is in progress";
    startup->Main()->Timer1_Timer();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], "LOAD x.ZNcht");
}

TEST_F(StartupTest, LoadIconKeepsTheSplashUntilItsOkButton)
{
    ASSERT_EQ(Start("  loadicon "), StartupOutcome::WaitingForOk);
    Initial* splash = startup->Splash();
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->OKButton->isVisible());
    EXPECT_FALSE(startup->Main()->isVisible());
    splash->OKButton->click();
    EXPECT_TRUE(startup->Main()->isVisible());
    EXPECT_FALSE(splash->isVisible());
}

TEST_F(StartupTest, SettingsFileNamedOnTheCommandLine)
{
    ASSERT_EQ(Start("Other.Ini"), StartupOutcome::Running);
    EXPECT_EQ(MainSettingsFile, FolderPaths[fpSettings] + "Other.Ini");
}

TEST_F(StartupTest, AddedAndRemovedChartsKeepTheWindowListsInStep)
{
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    MainMenu* main = startup->Main();
    for (const char* name : {"Ann Lee", "Bob Ray", "Cy Dee"}) {
        int slot = TakeChartSlot();
        ChartSlot(slot).ChartId = NextChartId();
        ChartSlot(slot).Chart.Details.Name = name;
        AddChartToList(slot, false, true, false);
    }
    RemoveFromChartList(2);
    ASSERT_EQ(main->lvCharts->topLevelItemCount(), 2);
    for (ChartListForm* form : {main->SubsidEntry, main->MultiWheel, main->DynamicEntry})
        ASSERT_EQ(form->ChartList->count(), 2) << form->objectName().toStdString();
    ASSERT_EQ(main->DynamicEntry->cmbAltRadix->count(), 2);
    EXPECT_TRUE(main->DynamicEntry->ChartList->item(1)->text().contains("Cy Dee"));
    EXPECT_FALSE(main->DynamicEntry->cmbAltRadix->itemText(1).contains('\t'));
    bool found = false;
    EXPECT_EQ(main->GetChartIndex(found), 1) << "the row before the removed one is selected";
    EXPECT_TRUE(main->MenuItem("ChartSave")->isEnabled()) << "a current chart enables commands";
}

} // namespace
} // namespace zn

#include "data/chartfiles/chart_file_access.h"

namespace zn {
namespace {

// A chart file of one chart named `name` at `path` (folders made).
void WriteOneChartFile(const std::string& path, const std::string& name)
{
    MakeFolderPath(FolderOf(path));
    int status = -1;
    CreateChartFile(path, ChartFileV67, "Test", status);
    ASSERT_EQ(status, 0);
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    ASSERT_NE(file, 0);
    ChartRecord chart;
    chart.Details.Name = name;
    chart.Details.DateTime.year = 1980;
    chart.Details.DateTime.month = 4;
    chart.Details.DateTime.day = 2;
    ASSERT_TRUE(WriteChartFileRecord(ChartFileV67, file, 1, chart));
    CloseChartFile(ChartFileV67, file);
}

// Three second starts in quick succession, each naming a chart file whose
// path holds blanks: the running copy loads all three, in order.
TEST_F(StartupTest, QuickSecondStartsWithBlanksInTheirPathsAllLoad)
{
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    const std::string folder = FolderPaths[fpCharts] + "My Family/";
    for (const char* name : {"Ann", "Bob", "Cid"})
        WriteOneChartFile(folder + "chart " + name + ".ZNcht", name);
    for (const char* name : {"Ann", "Bob", "Cid"}) {
        Startup second(handOver);
        ASSERT_EQ(second.Run(CommandLineFromArguments(
                                 {"LOAD", folder + "chart " + std::string(name) + ".ZNcht"}),
                             false),
                  StartupOutcome::HandedOver);
    }
    startup->Main()->Timer1_Timer();
    ASSERT_EQ(ChartListCount, 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(startup->Main()->lvCharts->topLevelItem(row)->text(kNameColumn).toStdString(),
                  std::string(row == 0   ? "Ann"
                              : row == 1 ? "Bob"
                                         : "Cid"));
}

// The program's first start with a chart file whose path holds blanks and
// lower-case letters: the file is loaded as named.
TEST_F(StartupTest, ChartFileWithBlanksLoadsAtStart)
{
    const std::string path = *home / "Chart Files/my charts.ZNcht";
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    WriteOneChartFile(path, "Blank Path");
    startup.reset();
    ResetCalcChartList();
    ResetChartListManagement();
    ASSERT_EQ(Start(CommandLineFromArguments({"LOAD", path})), StartupOutcome::Running);
    ASSERT_EQ(ChartListCount, 1);
    EXPECT_EQ(startup->Main()->lvCharts->topLevelItem(0)->text(kNameColumn).toStdString(),
              "Blank Path");
}

TEST_F(StartupTest, HandedOverChartFileIsLoadedByTheRunningCopy)
{
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    MakeFolderPath(FolderPaths[fpCharts]);
    const std::string path = FolderPaths[fpCharts] + "x.ZNcht";
    int status = -1;
    CreateChartFile(path, ChartFileV67, "Test", status);
    ASSERT_EQ(status, 0);
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    ASSERT_NE(file, 0);
    ChartRecord chart;
    chart.Details.Name = "Handed Over";
    chart.Details.DateTime.year = 1980;
    chart.Details.DateTime.month = 4;
    chart.Details.DateTime.day = 2;
    ASSERT_TRUE(WriteChartFileRecord(ChartFileV67, file, 1, chart));
    CloseChartFile(ChartFileV67, file);

    Startup second(handOver);
    ASSERT_EQ(second.Run("LOAD x.ZNcht", false), StartupOutcome::HandedOver);
    startup->Main()->Timer1_Timer();
    ASSERT_EQ(ChartListCount, 1);
    EXPECT_EQ(startup->Main()->lvCharts->topLevelItem(0)->text(kNameColumn).toStdString(),
              "Handed Over");
}

} // namespace
} // namespace zn

namespace zn {
namespace {

TEST_F(StartupTest, EmptySecondStartOnlyBringsTheRunningCopyForward)
{
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    std::vector<std::string> received;
    startup->Main()->SetCommandLineLoader(
        [&](const std::string& line) { received.push_back(line); });
    startup->Main()->showMinimized();
    Startup second(handOver);
    EXPECT_EQ(second.Run("", false), StartupOutcome::HandedOver);
    for (const auto& entry : std::filesystem::directory_iterator(handOver))
        EXPECT_EQ(entry.path().filename().string().rfind("parmline", 0), std::string::npos)
            << "no hand-over file";
    startup->Main()->Timer1_Timer();
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(startup->Main()->isMinimized());
}

} // namespace
} // namespace zn

namespace zn {
namespace {

// A clock that reads just before midnight when the splash is shown and just
// after it from then on.
class MidnightClock : public Clock {
  public:
    LocalTime Now() const override { return {2026, 12, 31, 23, 59, 59}; }
    double SecondsSinceMidnight() const override { return reads_++ == 0 ? 86399.9 : 0.2; }
    int Reads() const { return reads_; }

  private:
    mutable int reads_ = 0;
};

TEST_F(StartupTest, SplashWaitsEndAtMidnight)
{
    auto clock = std::make_shared<MidnightClock>();
    InstallClock(clock);
    startup = std::make_unique<Startup>(handOver);
    EXPECT_EQ(startup->Run("", true), StartupOutcome::Running);
    // Each wait polls the clock every 10 ms until it ends: a wait that missed
    // midnight would read it dozens of times before its own timer ran out.
    EXPECT_LT(clock->Reads(), 10) << "the waits did not end at midnight";
    EXPECT_TRUE(startup->Main()->isVisible());
    InstallClock(std::make_shared<SystemClock>());
}

} // namespace
} // namespace zn

namespace zn {
namespace {

// A user who chose a black screen background sees the chart window's wheel
// on black: the house numbers drawn light, the aspect circle dark, from the
// program's own start (its designs, colour scheme and fonts).
TEST_F(StartupTest, BlackScreenBackgroundKeepsTheHouseNumbersReadable)
{
    ASSERT_EQ(Start(""), StartupOutcome::Running);
    ProgramSettings.BackColor = 0x000000;
    ChartRecord natal;
    InitChartRecord(natal, CalcOptions());
    natal.Details.Name = "Ann London";
    natal.Details.DateTime.year = 1985;
    natal.Details.DateTime.month = 6;
    natal.Details.DateTime.day = 14;
    natal.Details.DateTime.hour = 9;
    natal.Details.DateTime.minute = 30;
    natal.Details.Zone = MakeZoneRecord(-1.0f, "BST");
    natal.Details.Longitude = 0.1278f;
    natal.Details.Latitude = 51.5074f;
    KeepNewChart(CalcRadixChart(natal, "", EventList{}, "", 0, 0, CalcOptions()), 0, false);
    ASSERT_TRUE(startup->Main()->RunCommand("ViewChart"));
    const QImage* image = TheChartView().SelectedImage();
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->save(QString::fromStdString(test::ArtifactPath("startup_black_wheel.png"))));
    const int w = TheChartView().SelectedWindow();
    const WheelLayoutRecord& wheel = PageWindows.WindowWheelLayout[static_cast<size_t>(w)][1];
    ASSERT_GT(wheel.Radius, 100);
    int dark = 0;
    for (int y = wheel.CentreY - 10; y <= wheel.CentreY + 10; ++y)
        for (int x = wheel.CentreX - 10; x <= wheel.CentreX + 10; ++x)
            dark += image->pixelColor(x, y).lightness() < 60 ? 1 : 0;
    EXPECT_GT(dark, 21 * 21 / 2) << "the aspect circle is dark between its lines";
    // Each house number sits in the middle of its house, between 0.38 and
    // 0.45 of the radius on the shipped single wheel: light ink there.
    bool found = false;
    const CalcChartSlot& chart = ChartSlot(startup->Main()->GetChartIndex(found));
    ASSERT_TRUE(found);
    int readable = 0;
    for (int h = 1; h <= 12; ++h) {
        const double from = chart.Cusps[static_cast<size_t>(h)];
        const double to = chart.Cusps[static_cast<size_t>(h % 12 + 1)];
        const double middle = from + std::fmod(to - from + 360.0, 360.0) / 2;
        const double a = (middle - chart.Cusps[1]) * std::numbers::pi / 180.0;
        const double r = wheel.Radius * 0.415;
        const int x0 = static_cast<int>(wheel.CentreX - r * std::cos(a));
        const int y0 = static_cast<int>(wheel.CentreY + r * std::sin(a));
        const int reach = std::max(3, wheel.Radius / 50);
        int light = 0, darkRing = 0;
        for (int y = y0 - reach; y <= y0 + reach; ++y)
            for (int x = x0 - reach; x <= x0 + reach; ++x) {
                const int l = image->pixelColor(x, y).lightness();
                light += l > 180 ? 1 : 0;
                darkRing += l < 80 ? 1 : 0;
            }
        // Light ink on a dark ring: the number stands out from its ground.
        readable += light >= 3 && darkRing >= (2 * reach + 1) * (2 * reach + 1) / 4 ? 1 : 0;
    }
    EXPECT_GE(readable, 10) << "houses whose number shows light on the dark ring";
}

} // namespace
} // namespace zn
