// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_startup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "data/tasks/task_list.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Counts the steps each pass performs.
class CountingReplay : public TaskReplayServices {
  public:
    std::vector<std::int16_t> SelectedChartIds() override { return {}; }
    void Message(const std::string& text, const std::string&) override { messages.push_back(text); }
    void ChooseCharts(const std::string&, const std::vector<std::string>&, int,
                      const PassRunner&) override
    {
    }
    bool PerformStep(TaskStep& step, TaskChartTable&, std::string&) override
    {
        kinds.push_back(step.Kind);
        return true;
    }
    std::vector<int> kinds;
    std::vector<std::string> messages;
};

class StartupTaskTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        MakeFolderPath(FolderPaths[fpTasks]);
        MainSettingsFile = test::MakeTempFolder("settings") + "/Zenthra9.ini";
    }
    void TearDown() override
    {
        test::ResetProgramState();
        home.reset();
    }
    // A task file in the Tasks folder with one step of each kind given.
    static std::string WriteTask(const std::string& file, const std::string& name,
                                 const std::vector<int>& kinds)
    {
        TaskList list;
        ClearTaskList(list, {});
        SetTaskText(list.header.Name, name);
        for (int kind : kinds)
            RecordTaskStep(list, kind, {});
        std::string error;
        const std::string path = TasksFolder() + file;
        EXPECT_TRUE(SaveTaskFile(path, list, error)) << error;
        return path;
    }

    std::optional<test::TempHome> home;
    ScopedRecordingMessages messages;
    CountingReplay replay;
};

// "AutoFile" names a bare file of the Tasks folder: it runs, and the last
// task file is then the list the user goes on with.
TEST_F(StartupTaskTest, AutoFileRunsAndTheLastFileIsLoadedAfterIt)
{
    WriteTask("Morning.tsk", "Morning", {TaskSaveSettings, TaskRestoreSettings});
    const std::string last = WriteTask("Last.tsk", "Last", {TaskSaveSettings});
    WriteSetting(kAutoRunTaskFileKey, "morning.TSK"); // found whatever its case
    WriteSetting(kLastTaskFileKey, last);

    RunStartupTasks(replay);
    EXPECT_EQ(replay.kinds, (std::vector<int>{TaskSaveSettings, TaskRestoreSettings}));
    EXPECT_EQ(TaskText(CurrentTaskList().header.Name), "Last");
    EXPECT_EQ(CurrentTaskList().header.Saved, -1);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(StartupTaskTest, MissingFilesRunAndLoadNothing)
{
    WriteSetting(kAutoRunTaskFileKey, "Gone.tsk");
    WriteSetting(kLastTaskFileKey, TasksFolder() + "AlsoGone.tsk");
    const TaskListHeader before = CurrentTaskList().header;
    RunStartupTasks(replay);
    EXPECT_TRUE(replay.kinds.empty());
    EXPECT_EQ(CurrentTaskList().header, before);
    EXPECT_TRUE(messages->shown.empty());
}

// Only a list with steps that is saved in its file is remembered.
TEST_F(StartupTaskTest, CloseRemembersOnlyASavedListWithSteps)
{
    const std::string path = WriteTask("Kept.tsk", "Kept", {TaskSaveSettings});
    RememberLastTaskFile(); // the list is empty
    EXPECT_EQ(ReadSetting(kLastTaskFileKey), "");

    ASSERT_TRUE(LoadTaskFile(path));
    CurrentTaskList().header.Saved = 0; // edited since
    RememberLastTaskFile();
    EXPECT_EQ(ReadSetting(kLastTaskFileKey), "");

    CurrentTaskList().header.Saved = -1;
    RememberLastTaskFile();
    EXPECT_EQ(ReadSetting(kLastTaskFileKey), path);
}

} // namespace
} // namespace zn
