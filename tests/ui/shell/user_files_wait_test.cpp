#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>

#include "ui/shell/user_files_wait_window.h"

namespace zn {
namespace {

TEST(UserFilesWaitWindow, FolderCreationAndMessageModes)
{
    frmZNUFWait wait;
    wait.InitForFolderCreation("Charts");
    EXPECT_TRUE(wait.isVisible());
    EXPECT_EQ(wait.lblFolder->text(), "Charts");
    EXPECT_EQ(wait.pbWait->maximum(), 14);
    for (int i = 0; i < 20; ++i)
        wait.AdvanceProgress();
    EXPECT_EQ(wait.pbWait->value(), 14) << "never beyond the maximum";
    wait.ShowMessage("Restoring files...");
    EXPECT_TRUE(wait.lblMessage->isVisible());
    EXPECT_FALSE(wait.pbWait->isVisible());
    wait.Close();
    EXPECT_FALSE(wait.isVisible());
}

} // namespace
} // namespace zn
