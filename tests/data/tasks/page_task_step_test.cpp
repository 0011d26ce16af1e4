// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/tasks/page_task_step.h"

#include <gtest/gtest.h>

#include "data/tasks/task_list.h"
#include "support/program_state.h"

namespace zn {
namespace {

// The folder test decides where the replay reads the page again: the
// user's Pages folder (0) or the system data folder (1).
TEST(PageTaskStep, PageFolderDecidesWhereReplayReadsIt)
{
    struct Row {
        const char *page, *pages;
        int paramA;
    };
    // A missing final slash or a "./" in the path makes no difference, but a subfolder of Pages or
    // a different letter case counts as outside.
    const Row rows[] = {
        {"/home/u/Pages/uni.pag", "/home/u/Pages/", 0},
        {"/home/u/Pages/uni.pag", "/home/u/Pages", 0},
        {"/home/u/Pages/./uni.pag", "/home/u/Pages/", 0},
        {"/opt/zenthra/uni.pag", "/home/u/Pages/", 1},
        {"/home/u/Pages/Old/uni.pag", "/home/u/Pages/", 1},
        {"/home/u/pages/uni.pag", "/home/u/Pages/", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page);
        TaskStep step;
        // Element 0 of the chart list is a placeholder; charts start at element 1.
        FillPageTaskStep(step, DestView, row.page, row.pages, false, false, {0, 4});
        EXPECT_EQ(step.ParamA, row.paramA);
        EXPECT_EQ(TaskText(step.ItemName), "uni");
    }
}

TEST(PageTaskStep, KeepsDestinationSwitchesAndCharts)
{
    TaskStep step;
    // Stale values show that slots beyond the given charts are cleared: Charts[2] must become 0.
    step.Charts.fill(9);
    FillPageTaskStep(step, DestPrint, "/p/My Bi-Wheel.pag", "/p/", true, true, {0, 7, 12});
    EXPECT_EQ(step.Destination, DestPrint);
    EXPECT_EQ(TaskText(step.ItemName), "My Bi-Wheel");
    EXPECT_EQ(step.ParamB, 1);
    EXPECT_EQ(step.ParamC, 1);
    // {0, 7, 12} holds two charts, which move down to slots 0 and 1.
    EXPECT_EQ(step.ChartCount, 2);
    EXPECT_EQ(step.Charts[0], 7);
    EXPECT_EQ(step.Charts[1], 12);
    EXPECT_EQ(step.Charts[2], 0);

    // Reuses the filled step, so old switches must be reset, and an empty list must give a count
    // of 0, not -1.
    FillPageTaskStep(step, DestDiskWmf, "/p/uni.pag", "/p/", false, false, {});
    EXPECT_EQ(step.ParamB, 0);
    EXPECT_EQ(step.ParamC, 0);
    EXPECT_EQ(step.ChartCount, 0);
}

TEST(PageTaskStep, RecordsOnlyWhileRecording)
{
    test::ResetProgramState();
    ClearTaskList();
    TaskRecording = false;
    // The return value is the number of the recorded step, or 0 when nothing was recorded.
    EXPECT_EQ(RecordPageTaskStep(DestView, "/p/uni.pag", "/p/", false, false, {0, 3}), 0);
    EXPECT_EQ(CurrentTaskList().StepCount(), 0);

    TaskRecording = true;
    const int n = RecordPageTaskStep(DestDiskPdf, "/p/uni.pag", "/p/", false, false, {0, 3});
    // Switched off before the assertions, since a failing ASSERT leaves the test at once and would
    // keep recording on.
    TaskRecording = false;
    ASSERT_EQ(n, 1);
    const TaskStep& step = CurrentTaskList().Step(1);
    EXPECT_EQ(step.Kind, TaskPage);
    EXPECT_EQ(step.Destination, DestDiskPdf);
    EXPECT_EQ(step.Charts[0], 3);
    // The task list is shared program state, so it is emptied for later tests.
    ClearTaskList();
}

} // namespace
} // namespace zn
