// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/files/settings_access.h"
#include "pages/output/recent_pages.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks the list of recently used pages, which is kept in globals: RecentPages is filled from
// slot 1 with the newest on top, and RecentPageCount says how many slots are in use.
// AddToRecentFiles changes the list and passes captions to the installed menu, here a recording
// one that the tests can read. Saving and restoring go through the settings file. Because the list
// outlives a test, it is reset before and after.
class RecentPagesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InstallRecentPageMenu(menu);
    }
    void TearDown() override { test::ResetProgramState(); }
    std::shared_ptr<RecordingRecentPageMenu> menu = std::make_shared<RecordingRecentPageMenu>();
};

TEST_F(RecentPagesTest, PathsKeepTheirCaseAndOnlyTheSamePathMovesUp)
{
    AddToRecentFiles("/home/u/Pages/Natal.pag");
    AddToRecentFiles("/home/u/Pages/natal.pag"); // another file here
    ASSERT_EQ(RecentPageCount, 2);
    EXPECT_EQ(RecentPages[1], "/home/u/Pages/natal.pag");
    EXPECT_EQ(RecentPages[2], "/home/u/Pages/Natal.pag");

    // A path already in the list moves to the top instead of being added again, so the count stays
    // at 2.
    AddToRecentFiles("/home/u/Pages/Natal.pag");
    EXPECT_EQ(RecentPageCount, 2);
    EXPECT_EQ(RecentPages[1], "/home/u/Pages/Natal.pag");
    EXPECT_EQ(RecentPages[2], "/home/u/Pages/natal.pag");
}

TEST_F(RecentPagesTest, ABareNameIsInThePagesFolderAndStandardPagesStayOut)
{
    AddToRecentFiles("natal.pag");
    AddToRecentFiles("/p/b.pag");
    // The bare name is in slot 2 because b.pag was added after it. Asking for its path also
    // rewrites the slot.
    EXPECT_EQ(RecentPagePath(2, "/home/u/Pages/"), "/home/u/Pages/natal.pag");
    EXPECT_EQ(RecentPages[2], "/home/u/Pages/natal.pag") << "stored back with its folder";
    EXPECT_EQ(RecentPagePath(1, "/home/u/Pages/"), "/p/b.pag");
    // A slot past the end gives an empty path.
    EXPECT_EQ(RecentPagePath(3, "/home/u/Pages/"), "");
    const std::vector<std::string> standard = {"/p/uni.pag", "/p/grid.pag"};
    EXPECT_FALSE(IsRecentPageCandidate("/p/uni.pag", standard));
    EXPECT_FALSE(IsRecentPageCandidate("", standard));
    EXPECT_TRUE(IsRecentPageCandidate("/p/Uni.pag", standard)) << "another file on this system";
}

TEST_F(RecentPagesTest, ANinthPathDropsTheEighth)
{
    // After nine additions slot n holds page 10 - n: slot 1 has 9, slot 8 has 2, and page 1 has
    // dropped out.
    for (int n = 1; n <= 9; ++n)
        AddToRecentFiles("/p/" + std::to_string(n) + ".pag");
    EXPECT_EQ(RecentPageCount, 8);
    EXPECT_EQ(RecentPages[1], "/p/9.pag");
    EXPECT_EQ(RecentPages[8], "/p/2.pag");
}

TEST_F(RecentPagesTest, AnEmptyPathOnlyRefreshesTheCaptions)
{
    AddToRecentFiles("/p/a.pag");
    AddToRecentFiles("/p/b.pag");
    AddToRecentFiles("c:\\pages\\natal.pag");
    // Cleared so that the 3 checked below can only come from the call with the empty path.
    menu->shown = 0;
    AddToRecentFiles("");
    EXPECT_EQ(RecentPageCount, 3);
    EXPECT_EQ(menu->shown, 3);
    // The caption shows the slot number and the bare file name, and a backslash counts as a folder
    // separator too.
    EXPECT_EQ(menu->captions[1], "&1 natal.pag");
    EXPECT_EQ(menu->captions[3], "&3 a.pag");
    // RecentPageCaption works from the slots as they are now, so it follows the swap without
    // another refresh.
    std::swap(RecentPages[1], RecentPages[3]);
    EXPECT_EQ(RecentPageCaption(3), "&3 natal.pag");
}

TEST_F(RecentPagesTest, SavedOrderComesBackWithTheFirstOnTop)
{
    test::TempHome home;
    // Must be set before saving, so that the settings go into the temporary home.
    MainSettingsFile = home / "Zenthra9.ini";
    AddToRecentFiles("/p/old.pag");
    AddToRecentFiles("/p/New.pag");
    SaveRecentPages();
    EXPECT_EQ(ReadIniString("Zenthra", "UserPage1"), "/p/New.pag");
    // Pins the exact bytes: CRLF line ends, and keys numbered from the top of the list.
    EXPECT_EQ(test::ReadFileBytes(MainSettingsFile),
              "[Zenthra]\r\nUserPage1=/p/New.pag\r\nUserPage2=/p/old.pag\r\n");
    // Empties the list in memory, so what is found afterwards must have come from the file. Adding
    // the entries in file order would turn the list upside down, which the checks below would
    // catch.
    ResetRecentPages();
    RestoreRecentPages();
    ASSERT_EQ(RecentPageCount, 2);
    EXPECT_EQ(RecentPages[1], "/p/New.pag");
    EXPECT_EQ(RecentPages[2], "/p/old.pag");
    // The file's folder belongs to this test, so the global path must not outlast it.
    MainSettingsFile.clear();
}

} // namespace
} // namespace zn
