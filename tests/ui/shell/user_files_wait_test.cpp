// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>

#include <ctime>

#include "ui/shell/user_files_wait_window.h"

namespace zn {
namespace {

// Takes the wait window through its folder-creation mode, its plain message mode and its timed
// finish, reading the public labels and bar directly. Each test builds its own window, and
// InitForFolderCreation brings the bar and folder label into view before the later calls are
// checked.
TEST(UserFilesWaitWindow, FolderCreationAndMessageModes)
{
    frmZNUFWait wait;
    wait.InitForFolderCreation("Charts");
    EXPECT_TRUE(wait.isVisible());
    EXPECT_EQ(wait.lblFolder->text(), "Charts");
    EXPECT_EQ(wait.pbWait->maximum(), 14);
    // Twenty calls against a maximum of 14, so the value has to be held at the end.
    for (int i = 0; i < 20; ++i)
        wait.AdvanceProgress();
    EXPECT_EQ(wait.pbWait->value(), 14) << "never beyond the maximum";
    wait.ShowMessage("Restoring files...");
    EXPECT_TRUE(wait.lblMessage->isVisible());
    EXPECT_FALSE(wait.pbWait->isVisible());
    wait.Close();
    EXPECT_FALSE(wait.isVisible());
}

// The full bar stays in view for the pause before the labels and bar go.
TEST(UserFilesWaitWindow, FinishPausesBeforeHidingTheBar)
{
    frmZNUFWait wait;
    EXPECT_EQ(wait.FinishPause(), 2000);
    wait.SetFinishPause(150);
    wait.InitForFolderCreation("Charts");
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpuBefore = std::clock();
    wait.Finish();
    // std::clock counts processor time: a pause that spun for its 150 ms would cost about 150 here
    // and break the limit of 75.
    const double cpuMs = 1000.0 * double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    EXPECT_GE(timer.elapsed(), 150);
    EXPECT_LT(cpuMs, 75) << "the pause sleeps on a timer rather than spinning a CPU";
    EXPECT_FALSE(wait.pbWait->isVisible());
    EXPECT_FALSE(wait.lblFolder->isVisible());
}

} // namespace
} // namespace zn
