// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/search_windows.h"

#include <QAction>
#include <QTreeWidget>

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "calc/search/chart_search.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/database/chart_db_services.h"
#include "ui/main/chart_db_windows.h"
#include "ui/main/main_window.h"
#include "ui/print/print_wait.h"
#include "ui/search/criteria_editor_window.h"
#include "ui/search/found_charts_window.h"

namespace zn {
namespace {

// Drives the search commands of a real main window and checks which windows come up, in which mode
// and with which charts. The fixture prepares a temporary home, builds the main window and then
// installs the search windows, so that menu items, the found-charts view and the chart database
// services all end at the windows that LoadedCriteriaEditor and LoadedFoundChartsWindow return.
// Those windows, FoundCharts, TheSearchCriteria and the installed services are program-wide, so a
// test takes out what it installed or filled itself, and the teardown deletes the windows.
class SearchCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home = std::make_unique<test::TempHome>();
        // create_directories also makes missing parents and accepts a folder that is already
        // there, so the order of the paths and any nesting among them do not matter.
        for (int folder : {fpSettings, fpCharts, fpAspects, fpAppDataLocal, fpAppDataRoaming})
            std::filesystem::create_directories(FolderPaths[folder]);
        main = std::make_unique<MainMenu>();
        InstallSearchWindows();
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so a test that opened just one of these windows
        // needs no case of its own.
        delete LoadedCriteriaEditor();
        delete LoadedFoundChartsWindow();
        main.reset();
        home.reset();
        test::ResetProgramState();
    }
    std::unique_ptr<test::TempHome> home;
    // As a plain member it lives from before SetUp until after TearDown, which covers messages
    // told while the main window is built or destroyed.
    ScopedRecordingMessages messages;
    std::unique_ptr<MainMenu> main;
};

TEST_F(SearchCommandsTest, TheMenusOpenTheCriteriaEditorInTheirMode)
{
    main->MenuItem("mnuChartSearch")->trigger();
    frmResearch* editor = LoadedCriteriaEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), "Chart Search");
    main->MenuItem("mnuElectionalSearch")->trigger();
    // The same pointer must come back: the second menu item switches the open editor to its other
    // mode instead of making another window.
    EXPECT_EQ(LoadedCriteriaEditor(), editor);
    EXPECT_EQ(editor->windowTitle(), "Electional Search");
    EXPECT_TRUE(messages->shown.empty());

    // The chart search's rows land in the found-charts window.
    MakeFoundChartsView()->Open(kCriteriaEditorForm);
    ASSERT_NE(LoadedFoundChartsWindow(), nullptr);
    EXPECT_TRUE(LoadedFoundChartsWindow()->isVisible());
    EXPECT_EQ(LoadedFoundChartsWindow()->CallingFormName, "frmResearch");
}

// The found-charts window's Print menu reaches the print dialog with its
// listing source, the charts read from the file they were found in.
TEST_F(SearchCommandsTest, FoundChartsPrintTheirListingThroughThePrintDialog)
{
    auto print = std::make_shared<RecordingPrintWait>();
    InstallPrintWait(print);
    ChartRecord chart;
    chart.Details.Name = "Found Chart";
    const std::string path = FolderPaths[fpCharts] + "Found.ZNcht";
    // Starts at -1 so that a creation that never reports a status fails the check for 0.
    int status = -1;
    CreateChartFile(path, ChartFileV67, "Found charts", status);
    ASSERT_EQ(status, 0);
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    ASSERT_NE(file, 0);
    const int kind = CurrentChartFileKind;
    ASSERT_TRUE(WriteChartFileRecord(kind, file, 1, chart));
    CloseChartFile(kind, file);
    FoundChartEntry found;
    found.Folder = FolderPaths[fpCharts];
    found.FileName = "Found.ZNcht";
    found.ChartName = "Found Chart";
    found.RecordNumber = 1;
    // No search runs here, so the global list and the view's row are filled separately from one
    // entry; its record number 1 is the one the chart was written under.
    FoundCharts = {found};
    const auto view = MakeFoundChartsView();
    view->Open(kCriteriaEditorForm);
    view->AddRow(1, found);
    ChartSearch* window = LoadedFoundChartsWindow();
    ASSERT_NE(window, nullptr);
    window->mnuSel_Click(2); // all charts
    for (int level = 1; level <= 3; ++level)
        window->mnuPrint_Click(level);
    ASSERT_EQ(print->shown.size(), 3u);
    // Each level prints under its own requester name: level 2 is shown[1] and must read
    // "ChartSearch2".
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(print->shown[static_cast<std::size_t>(level - 1)].Requester,
                  "ChartSearch" + std::to_string(level));
    EXPECT_EQ(print->shown[0].Text, "Send listing for 1 charts to printer?");
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
    FoundCharts.clear();
    InstallPrintWait(nullptr);
}

// The chart database's own search commands reach the program's windows: its
// name search lists what it finds for the database, and its Chart Search...
// opens the criteria window, each as the program installs them at start-up.
TEST_F(SearchCommandsTest, TheChartDatabaseSearchesThroughTheProgramsWindows)
{
    // The fixture installs the search windows only; the database's services must be in place
    // before CurrentChartDbServices is used below.
    InstallChartDbWindows();
    const std::string path = FolderPaths[fpCharts] + "Names.ZNcht";
    int status = -1;
    CreateChartFile(path, ChartFileV67, "Names", status);
    ASSERT_EQ(status, 0);
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    ASSERT_NE(file, 0);
    const int kind = CurrentChartFileKind;
    std::int32_t record = 0;
    for (const char* name : {"Anna Berg", "Bob Stone", "Joanna Hill"}) {
        ChartRecord chart;
        // Record numbers count from 1, hence the increment before use in the write below: Anna
        // Berg is 1, Bob Stone 2, Joanna Hill 3.
        chart.Details.Name = name;
        ASSERT_TRUE(WriteChartFileRecord(kind, file, ++record, chart));
    }
    CloseChartFile(kind, file);

    ChartSearchCriterion name;
    name.Type = kCriterionChartField;
    name.Field = ccName;
    // Matches without regard to case and anywhere in the name: "ANNA" finds Anna Berg and Joanna
    // Hill but not Bob Stone, which gives the two rows expected below.
    name.Value = "ANNA";
    CurrentChartDbServices().RunChartSearch({name}, {path});
    ChartSearch* found = LoadedFoundChartsWindow();
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->isVisible());
    EXPECT_EQ(found->CallingFormName, "ChartDB");
    ASSERT_EQ(found->ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(FoundCharts.size(), 2u);
    // The criteria window shows the database's search next.
    ASSERT_EQ(TheSearchCriteria.Count, 1);
    EXPECT_EQ(TheSearchCriteria.Criteria[0].Text, "ANNA");

    CurrentChartDbServices().ShowChartSearchWindow();
    frmResearch* editor = LoadedCriteriaEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), "Chart Search");
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
    FoundCharts.clear();
    // The teardown does not take these services out itself, so the test does.
    InstallChartDbServices(nullptr);
}

} // namespace
} // namespace zn
