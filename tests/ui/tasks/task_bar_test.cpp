// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_bar_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <filesystem>

#include "calc/calc_test_env.h"
#include "core/files/folder_paths.h"
#include "platform/message_service.h"
#include "support/test_env.h"
#include "ui/tasks/task_replay.h"

namespace zn {
namespace {

// Tests the task bar at three levels: its model against a host with prepared answers, the replay
// of a task list against services that log each pass, and the real window for blinking and
// placement. Recording state lives in the globals TaskRecording and TaskPaused, which the fixture
// clears before and after its tests so that none inherits a running recording. Model tests use the
// fixture's own list, while the window works on CurrentTaskList. Buttons are pressed by number: 3
// starts or resumes recording, 4 pauses it and 5 stops it.
class FakeHost : public TaskBarHost {
  public:
    int AskSaveTasks() override
    {
        // Counted so that a test can also prove that no question was asked.
        ++asked;
        return saveAnswer;
    }
    int AskAbandonRecording() override { return abandonAnswer; }
    std::string AskSavePath(const std::string& proposed) override
    {
        proposedPath = proposed;
        return savePath;
    }
    std::string AskOpenPath(const std::string&) override { return openPath; }
    void RunTasks() override { ++runs; }
    void EditTasks() override {}
    void Message(const std::string& text) override { messages.push_back(text); }
    // The starting answers all hold back: Cancel, No, and empty paths, which stand for a cancelled
    // file dialog. A test sets the answers it needs to go further.
    int saveAnswer = msg::Cancel, abandonAnswer = msg::No, asked = 0, runs = 0;
    std::string proposedPath, savePath, openPath;
    std::vector<std::string> messages;
};

class TaskBarTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        // The slash is added because file names are joined straight on to this path.
        FolderPaths[fpTasks] = test::MakeTempFolder("tasks") + "/";
        TaskRecording = TaskPaused = false;
        ClearTaskList(list, {});
    }
    void TearDown() override { TaskRecording = TaskPaused = false; }
    // Records a step and points it at one chart. RecordTaskStep returns the step's number, counted
    // from 1, which Step takes; used is a real chart id until recording stops.
    void AddStep(int used)
    {
        const int n = RecordTaskStep(list, TaskSaveChart, {});
        list.Step(n).ChartCount = 1;
        list.Step(n).Charts[0] = static_cast<std::int16_t>(used);
    }
    // Buttons count from 1, the vector from 0: element 0 is button 1.
    std::vector<bool> Enabled(const TaskBarModel& m)
    {
        std::vector<bool> e;
        for (int n = 1; n <= 7; ++n)
            e.push_back(m.ButtonEnabled(n));
        return e;
    }
    TaskList list;
    FakeHost host;
};

TEST_F(TaskBarTest, ButtonsAndStatusFollowTheState)
{
    TaskBarModel bar(list, host);
    // An empty list leaves only buttons 1 and 3 usable.
    EXPECT_EQ(Enabled(bar), (std::vector<bool>{1, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(bar.StatusText(), "No tasks to run");

    bar.ButtonClick(3);
    EXPECT_TRUE(TaskRecording);
    EXPECT_EQ(Enabled(bar), (std::vector<bool>{0, 0, 0, 1, 1, 0, 0}));
    AddStep(7);
    AddStep(12);
    EXPECT_EQ(bar.StatusText(), "Recording - Tasks: 2");

    bar.ButtonClick(4);
    EXPECT_EQ(Enabled(bar), (std::vector<bool>{0, 0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(bar.StatusText(), "Paused - Tasks: 2");
    bar.ButtonClick(3); // resumes, keeping the steps
    EXPECT_EQ(list.StepCount(), 2);
    bar.ButtonClick(5);
    EXPECT_FALSE(TaskRecording);
    // Stopping numbers the two charts in the order they were met: id 7 becomes 1 and id 12 becomes
    // 2, hence the 2 in step 2.
    EXPECT_EQ(list.header.BaseChartCount, 2);
    EXPECT_EQ(list.Step(2).Charts[0], 2);
    EXPECT_EQ(Enabled(bar), (std::vector<bool>{1, 1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(bar.StatusText(), "2 Tasks: " + TaskText(list.header.Name));
}

TEST_F(TaskBarTest, ConfirmTasksSavedAnswers)
{
    TaskBarModel bar(list, host);
    // A single unsaved step is enough to bring up the question.
    AddStep(1);
    host.saveAnswer = msg::Cancel;
    bar.ButtonClick(3); // Record asks first; Cancel keeps list and state
    EXPECT_EQ(host.asked, 1);
    EXPECT_FALSE(TaskRecording);
    EXPECT_EQ(list.StepCount(), 1);

    host.saveAnswer = msg::No;
    // No gives up the changes, so the caller may go on without a file being written.
    EXPECT_TRUE(bar.ConfirmTasksSaved());

    host.saveAnswer = msg::Yes;
    host.savePath = ""; // the Save dialog cancelled
    // Cancelling the file dialog after Yes counts as cancelling the whole action; otherwise the
    // steps would be lost.
    EXPECT_FALSE(bar.ConfirmTasksSaved());
    EXPECT_EQ(host.proposedPath, FolderPaths[fpTasks] + "MyTasks.tsk");

    host.savePath = FolderPaths[fpTasks] + "mine.tsk";
    EXPECT_TRUE(bar.ConfirmTasksSaved());
    EXPECT_TRUE(std::filesystem::exists(host.savePath));
    // Saved uses -1 for true. It is what lets the next call pass without asking.
    EXPECT_EQ(list.header.Saved, -1);
    const int asked = host.asked;
    EXPECT_TRUE(bar.ConfirmTasksSaved()); // saved: no question
    EXPECT_EQ(host.asked, asked);
}

TEST_F(TaskBarTest, MenuShowsTwentyFiveFilesThenMore)
{
    for (int i = 1; i <= 30; ++i) {
        TaskListHeader h;
        SetTaskText(h.Name, "Task " + std::to_string(i));
        // The leading zero makes name order equal number order; without it t10 would sort before
        // t2. Each file holds just an encoded header, which is enough for the menu to show its
        // name.
        test::WriteFileBytes(FolderPaths[fpTasks] + (i < 10 ? "t0" : "t") + std::to_string(i) +
                                 ".tsk",
                             EncodeTaskHeader(h));
    }
    TaskBarModel bar(list, host);
    const auto items = bar.MenuItems();
    // 25 files and the "..." entry; the other five files are not listed.
    ASSERT_EQ(items.size(), 26u);
    EXPECT_EQ(items[0], "t01.tsk - Task 1");
    EXPECT_EQ(items[25], "...");
    // Menu positions count from 0, so 2 opens t03.tsk.
    bar.MenuClick(2);
    EXPECT_EQ(TaskText(list.header.Name), "Task 3");
}

TEST_F(TaskBarTest, ClosingWhilePausedAsksAndNoKeepsIt)
{
    TaskBarModel bar(list, host);
    bar.ButtonClick(3);
    bar.ButtonClick(4);
    host.abandonAnswer = msg::No;
    // A refused close must leave the pause in force, so that recording can still be resumed.
    EXPECT_FALSE(bar.ConfirmClose());
    EXPECT_TRUE(TaskPaused);
    host.abandonAnswer = msg::Yes;
    EXPECT_TRUE(bar.ConfirmClose());
    EXPECT_FALSE(TaskPaused);
}

// Replay against recording services: how selected charts become passes.
class FakeReplay : public TaskReplayServices {
  public:
    std::vector<std::int16_t> SelectedChartIds() override { return selected; }
    void Message(const std::string& text, const std::string&) override { messages.push_back(text); }
    // Keeps what would be offered but never calls the runner, so a replay that ends in the chooser
    // performs no step here.
    void ChooseCharts(const std::string& caption, const std::vector<std::string>& l, int,
                      const PassRunner&) override
    {
        chooser = caption;
        lines = l;
    }
    bool PerformStep(TaskStep& step, TaskChartTable& charts, std::string& error) override
    {
        // Logs the first base chart of the pass before deciding the result, so failed steps are
        // counted too. Calculate steps always fail here; other kinds succeed.
        performed.push_back(charts[1]);
        if (step.Kind == TaskCalculate) {
            error = "Not a suitable base chart";
            return false;
        }
        return true;
    }
    std::vector<std::int16_t> selected, performed;
    std::vector<std::string> messages, lines;
    std::string chooser;
};

// A null message means none is checked. Zero passes together with a null message stands for the
// case where the chooser opens.
struct PassCase {
    const char* name;
    int selected, base;
    int passes;
    const char* message;
};

class ReplayPasses : public ::testing::TestWithParam<PassCase> {};

TEST_P(ReplayPasses, GroupSelectedCharts)
{
    const PassCase& c = GetParam();
    TaskList list;
    ClearTaskList(list, {});
    SetTaskText(list.header.Name, "Morning");
    RecordTaskStep(list, TaskSaveChart, {});
    list.header.BaseChartCount = static_cast<std::int16_t>(c.base);
    FakeReplay replay;
    // Ids run from 101, which keeps them apart from the small base chart numbers.
    for (int i = 1; i <= c.selected; ++i)
        replay.selected.push_back(static_cast<std::int16_t>(100 + i));
    RunTaskList(list, replay);
    // The list has one step, so the number of performed steps is the number of passes.
    EXPECT_EQ(static_cast<int>(replay.performed.size()), c.passes);
    if (c.message) {
        EXPECT_EQ(replay.messages, std::vector<std::string>{c.message});
    }
    if (c.passes == 0 && !c.message) {
        EXPECT_EQ(replay.chooser, "TaskList: Morning");
        // No chart is chosen yet, so each of the three lines ends right after its tab.
        EXPECT_EQ(replay.lines, (std::vector<std::string>{"Chart 1\t", "Chart 2\t", "Chart 3\t"}));
    }
}

// Five charts taken two at a time give 5 / 2 = 2 passes and the fifth is left over. Sixteen single
// charts stop at 15 passes. Three charts for a base of thirteen give the message, one for a base
// of three opens the chooser, and a task without base charts runs once with nothing selected.
INSTANTIATE_TEST_SUITE_P(Tasks, ReplayPasses,
                         ::testing::Values(PassCase{"FiveByTwo", 5, 2, 2, nullptr},
                                           PassCase{"SixteenByOne", 16, 1, 15, nullptr},
                                           PassCase{"ThreeOfThirteen", 3, 13, 0,
                                                    "Insufficient selected charts"},
                                           PassCase{"OneOfThree", 1, 3, 0, nullptr},
                                           PassCase{"NoBaseRunsOnce", 0, 0, 1, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TaskReplay, FailingStepEndsItsPassNamingItAndLaterPassesRun)
{
    TaskList list;
    ClearTaskList(list, {});
    RecordTaskStep(list, TaskCalculate, {});
    list.Step(1).ChartCount = 1;
    list.Step(1).Charts[0] = 1;
    list.Step(1).NewChart = 2;
    RecordTaskStep(list, TaskSaveChart, {});
    list.header.BaseChartCount = 1;
    FakeReplay replay;
    // One base chart and two selected ones make two passes. Each fails at step 1, so two messages
    // are expected and the save step is never reached.
    replay.selected = {5, 6};
    RunTaskList(list, replay);
    EXPECT_EQ(replay.performed, (std::vector<std::int16_t>{5, 6})); // step 2 never ran
    ASSERT_EQ(replay.messages.size(), 2u);
    EXPECT_NE(replay.messages[0].find("step 1"), std::string::npos);
    EXPECT_NE(replay.messages[0].find("Not a suitable base chart"), std::string::npos);
}

TEST(TaskReplay, NothingRecorded)
{
    TaskList list;
    ClearTaskList(list, {});
    FakeReplay replay;
    // With no steps the replay stops at the message, before looking for charts.
    RunTaskList(list, replay);
    EXPECT_EQ(replay.messages, std::vector<std::string>{"Nothing recorded"});
}

TEST(TaskStepText, DescriptionsNameSourcesAndResult)
{
    TaskStep s;
    s.Kind = TaskSaveChart;
    s.ChartCount = 2;
    s.Charts[0] = 1;
    s.Charts[1] = 2;
    s.NewChart = 3;
    EXPECT_EQ(TaskStepDescription(s), "SAVE CHART; Source:  1 2; Result: 3");
    // Starts from a fresh step, so that charts and result of the previous case cannot show up in
    // the text.
    s = TaskStep{};
    s.Kind = TaskPage;
    s.Destination = DestDiskPdf;
    SetTaskText(s.ItemName, "Biwheel");
    EXPECT_EQ(TaskStepDescription(s), "PAGE; To Disk as PDF; Biwheel.pag");
    s = TaskStep{};
    s.Kind = TaskOpenChart;
    // The description drops both folder and extension, and takes the record number from ParamB.
    SetTaskText(s.FilePath, "/h/Charts/Family.dat");
    s.ParamB = 4;
    EXPECT_EQ(TaskStepDescription(s), "OPEN CHART; File: Family; Rec: 4");
}

TEST_F(TaskBarTest, WindowOffscreenBlinksAndRenders)
{
    TaskBarWindow window;
    // The window reads the program's list, so that one is emptied, and UpdateTaskBar is needed for
    // the buttons and status to follow.
    CurrentTaskList() = list;
    window.UpdateTaskBar();
    EXPECT_FALSE(window.Button(2)->isEnabled());
    EXPECT_EQ(window.Status()->text(), QStringLiteral("No tasks to run"));
    window.Button(3)->trigger();
    EXPECT_TRUE(TaskRecording);
    EXPECT_TRUE(window.BlinkTimer()->isActive());
    EXPECT_EQ(window.BlinkTimer()->interval(), 500);
    window.Blink(); // what each timer tick runs
    // Blinking alternates: the first call colours the status red, the second clears the style
    // again. Calling it directly spares the test the 500 ms wait.
    EXPECT_NE(window.Status()->styleSheet().indexOf(QStringLiteral("red")), -1);
    window.Blink(); // what each timer tick runs
    EXPECT_EQ(window.Status()->styleSheet(), QString());
    window.resize(window.sizeHint());
    std::filesystem::create_directories(ZN_ARTIFACTS_DIR);
    window.grab().save(QString(ZN_ARTIFACTS_DIR) + "task_bar.png");
    // Stopping must also stop the timer, or the status would go on blinking with nothing being
    // recorded.
    window.Button(5)->trigger();
    EXPECT_FALSE(window.BlinkTimer()->isActive());
}

} // namespace
} // namespace zn

namespace zn {
namespace {

// The bar opens below its owner's menu bar, at the right, on the owner's
// screen: over the menus it would hide them.
TEST_F(TaskBarTest, OpensBelowTheOwnersMenuBar)
{
    QMainWindow owner;
    owner.menuBar()->addMenu("&Chart");
    owner.setGeometry(100, 80, 900, 600);
    owner.show();
    // Lets the shown window be laid out first; the bar is placed from the menu bar's real position
    // and height.
    QApplication::processEvents();
    ShowTaskBar(&owner);
    QApplication::processEvents();
    TaskBarWindow* bar = nullptr;
    // The bar is not handed back by ShowTaskBar, so it is looked up among the top-level widgets;
    // hidden bars are passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<TaskBarWindow*>(w); found && found->isVisible())
            bar = found;
    ASSERT_NE(bar, nullptr);
    // Turned into screen coordinates, because the frame of a top-level window is given in those.
    const QRect menus(owner.menuBar()->mapToGlobal(QPoint(0, 0)), owner.menuBar()->size());
    EXPECT_FALSE(bar->frameGeometry().intersects(menus))
        << bar->frameGeometry().y() << " over " << menus.bottom();
    EXPECT_TRUE(owner.screen()->availableGeometry().contains(bar->frameGeometry()));
    bar->close();
}

} // namespace
} // namespace zn
