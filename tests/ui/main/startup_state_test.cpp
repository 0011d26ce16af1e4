// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <filesystem>
#include <optional>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_charts.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/main/main_window.h"
#include "ui/main/startup.h"

namespace zn {
namespace {

// Starts with retained charts of an earlier run in place.
class PreviousChartsTest : public ::testing::Test {
  protected:
    // The state reset comes before the new home, and both local and roaming folders must exist
    // before a test writes retained charts, since that happens ahead of the start. The settings
    // file marks the run as no first run and bypasses the path repair, which leaves the restore
    // question as the one these tests have to answer.
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        MakeFolderPath(FolderPaths[fpAppDataLocal]);
        MakeFolderPath(FolderPaths[fpAppDataRoaming]);
        test::WriteFileBytes(SystemSettingsFolder() + "Zenthra9.ini",
                             "[Zenthra]\r\nBypassINIRepair=2\r\nFirstRun=0\r\n");
    }
    // Tears down in dependency order: the windows go first, while the program state and the home's
    // files they use still exist, and the home goes last.
    void TearDown() override
    {
        startup.reset();
        test::ResetProgramState();
        home.reset();
    }

    // Fills a slot and converts it, so the image has the same layout as one made from a listed
    // chart. Records meant for the retain file pass id 0.
    static CalcChartImage Image(int id, const std::string& name)
    {
        CalcChartSlot slot;
        slot.ChartId = static_cast<std::int16_t>(id);
        slot.Chart.Details.Name = name;
        return SlotToImage(slot);
    }
    // Leaves the chart in a file of its own, the one the tests look up as
    // RetainedChartFileName(id, 1, false).
    static void WriteOwnFile(int id)
    {
        CalcChartImage image = Image(id, "Chart " + std::to_string(id));
        RetainChart(image, "", EventList{}, 1, 1);
    }

    StartupOutcome Start()
    {
        // The assignment builds the new Startup before it destroys the old one, so a test that
        // starts twice must reset the pointer first.
        startup = std::make_unique<Startup>(test::MakeTempFolder("runtime"));
        return startup->Run("", false);
    }
    // Returns 0 when no chart is selected.
    int SelectedId()
    {
        bool found = false;
        const int id = startup->Main()->GetChartIndex(found);
        return found ? id : 0;
    }
    // Matches the style exactly, so boxes with other buttons or icons, such as warnings, are left
    // out.
    std::vector<std::string> Questions()
    {
        std::vector<std::string> asked;
        for (const MessageRequest& shown : messages->shown)
            if (shown.style == (msg::YesNo | msg::Question))
                asked.push_back(shown.title + ": " + shown.text);
        return asked;
    }

    // Optional so that SetUp can reset the program state before the home is made.
    std::optional<test::TempHome> home;
    ScopedRecordingMessages messages;
    std::unique_ptr<Startup> startup;
};

TEST_F(PreviousChartsTest, OwnFilesAreRestoredUpToTheFirstGap)
{
    // Id 3 is missing, so the restore takes 1 and 2 and never reaches 4.
    for (int id : {1, 2, 4})
        WriteOwnFile(id);
    messages->Answer(msg::Yes);
    ASSERT_EQ(Start(), StartupOutcome::Running);
    ASSERT_EQ(Questions(), std::vector<std::string>{
                               "Zenthra: Calculated charts exist from the previous session. Do "
                               "you wish to attempt to retrieve them?"});
    EXPECT_EQ(ChartListCount, 2);
    // The counter stands at the last restored id, 2, and not at the 4 still on disk.
    EXPECT_EQ(ChartIdCounter, 2);
    EXPECT_EQ(SelectedId(), 2) << "the last chart restored is the current one";
    // Default columns: Type, # and Name.
    EXPECT_EQ(startup->Main()->lvCharts->topLevelItem(1)->text(2).toStdString(), "Chart 2");
    EXPECT_TRUE(startup->Main()->MenuItem("ChartSave")->isEnabled());
}

TEST_F(PreviousChartsTest, ShortOwnFileEndsTheRestore)
{
    WriteOwnFile(1);
    WriteOwnFile(2);
    // File 2 still exists but is too short for a chart, so it ends the restore just as a gap
    // would.
    std::filesystem::resize_file(RetainedChartFileName(2, 1, false), 100);
    messages->Answer(msg::Yes);
    ASSERT_EQ(Start(), StartupOutcome::Running);
    EXPECT_EQ(ChartListCount, 1);
    EXPECT_EQ(ChartIdCounter, 1);
}

// Charts brought back from their scratch copies are neither saved nor
// retained: the close keeps those copies, so the next start offers them again.
TEST_F(PreviousChartsTest, RestoredUnsavedChartsKeepTheirScratchFilesAtClose)
{
    for (int id : {1, 2})
        WriteOwnFile(id);
    messages->Answer(msg::Yes);
    ASSERT_EQ(Start(), StartupOutcome::Running);
    ASSERT_EQ(ChartListCount, 2);
    for (int id : {1, 2})
        EXPECT_EQ(ChartSlot(ChartSlotOfId(id)).Retained, 0) << id;
    ASSERT_TRUE(startup->Main()->Unload());
    for (int id : {1, 2})
        EXPECT_TRUE(std::filesystem::exists(RetainedChartFileName(id, 1, false))) << id;

    // Imitates a new process: windows, state and recorded messages are cleared, but the home
    // stays, and with it the scratch files.
    startup.reset();
    test::ResetProgramState();
    messages->Clear();
    messages->Answer(msg::Yes);
    ASSERT_EQ(Start(), StartupOutcome::Running);
    EXPECT_EQ(Questions().size(), 1u) << "the charts are offered again";
    EXPECT_EQ(ChartListCount, 2);
}

TEST_F(PreviousChartsTest, AnsweringNoRestoresNothing)
{
    WriteOwnFile(1);
    messages->Answer(msg::No);
    ASSERT_EQ(Start(), StartupOutcome::Running);
    EXPECT_EQ(ChartListCount, 0);
    EXPECT_FALSE(startup->Main()->MenuItem("ChartSave")->isEnabled());
}

TEST_F(PreviousChartsTest, RetainFileIsReadWholeWithoutAsking)
{
    for (int i = 1; i <= 3; ++i) {
        CalcChartImage image = Image(0, "Kept " + std::to_string(i));
        AppendRetainedChart(image, "", EventList{});
    }
    // Pins the size for three records (3 times 14867 bytes), so a changed record layout fails here
    // and not in the restore below.
    ASSERT_EQ(std::filesystem::file_size(RetainedChartFileName(0, 0, false)), 44601u);
    // Clears the count in memory, so the 3 expected below has to come from the file.
    RetainedChartCount = 0;
    ASSERT_EQ(Start(), StartupOutcome::Running);
    EXPECT_TRUE(Questions().empty());
    EXPECT_EQ(ChartListCount, 3);
    EXPECT_EQ(RetainedChartCount, 3);
    EXPECT_EQ(ChartIdCounter, 3);
    EXPECT_EQ(SelectedId(), 3) << "the last record is selected";
    // Reading the retain file also gives each chart a file of its own, numbered by its new id.
    for (int id = 1; id <= 3; ++id)
        EXPECT_TRUE(std::filesystem::exists(RetainedChartFileName(id, 1, false))) << id;
}

// One record no chart can have (a latitude beyond the pole) damages the whole
// retain file: the lists start empty rather than holding the records before it.
TEST_F(PreviousChartsTest, DamagedRetainFileStartsWithEmptyLists)
{
    // The bad record is the second of three, with a good one on either side.
    for (int i = 1; i <= 3; ++i) {
        CalcChartImage image = Image(0, "Kept " + std::to_string(i));
        if (i == 2)
            image.LatitudeUsed = 200.0;
        AppendRetainedChart(image, "", EventList{});
    }
    RetainedChartCount = 0;
    ASSERT_EQ(Start(), StartupOutcome::Running);
    EXPECT_EQ(ChartListCount, 0);
    EXPECT_EQ(ChartIdCounter, 0);
    EXPECT_EQ(startup->Main()->lvCharts->topLevelItemCount(), 0);
    EXPECT_FALSE(startup->Main()->MenuItem("ChartSave")->isEnabled());
}

} // namespace
} // namespace zn
