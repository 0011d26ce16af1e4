#include "ui/main/search_windows.h"

#include <QAction>

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "calc/search/search_views.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/main/main_window.h"
#include "ui/search/criteria_editor_window.h"
#include "ui/search/found_charts_window.h"

namespace zn {
namespace {

class SearchCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home = std::make_unique<test::TempHome>();
        for (int folder : {fpSettings, fpCharts, fpAspects, fpAppDataLocal, fpAppDataRoaming})
            std::filesystem::create_directories(FolderPaths[folder]);
        main = std::make_unique<MainMenu>();
        InstallSearchWindows();
    }
    void TearDown() override
    {
        delete LoadedCriteriaEditor();
        delete LoadedFoundChartsWindow();
        InstallChartSearchView(nullptr);
        InstallElectionalResultsView(nullptr);
        main.reset();
        home.reset();
        test::ResetProgramState();
    }
    std::unique_ptr<test::TempHome> home;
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
    EXPECT_EQ(LoadedCriteriaEditor(), editor);
    EXPECT_EQ(editor->windowTitle(), "Electional Search");
    EXPECT_TRUE(messages->shown.empty());

    // The chart search's rows land in the found-charts window.
    CurrentChartSearchView().Open(kCriteriaEditorForm);
    ASSERT_NE(LoadedFoundChartsWindow(), nullptr);
    EXPECT_TRUE(LoadedFoundChartsWindow()->isVisible());
    EXPECT_EQ(LoadedFoundChartsWindow()->CallingFormName, "frmResearch");
}

} // namespace
} // namespace zn
