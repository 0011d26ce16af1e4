// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/shell/user_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/shell/outside_programs.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Loads the user's own menu from its text file, turns command texts into a program with arguments,
// and starts them. Recorders stand in for the message boxes and the process starter, so a test
// sets an answer before the call and afterwards reads which questions and starts took place.
// UserMenuItems counts from 0 with the built-in item first, while RunUserMenuItem counts from 1,
// so item 2 is UserMenuItems[1]. The fixture points the settings folder into a temporary home.
class UserMenuTest : public testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home_ = std::make_unique<test::TempHome>();
        MakeFolderPath(FolderPaths[fpSettings]);
        MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
    }
    void TearDown() override
    {
        home_.reset();
        test::ResetProgramState();
    }
    void WriteMenu(const std::string& bytes)
    {
        test::WriteFileBytes(FolderPaths[fpSettings] + kUserMenuFileName, bytes);
    }

    std::unique_ptr<test::TempHome> home_;
    ScopedRecordingMessages messages_;
    ScopedRecordingProcessRunner runner_;
};

TEST_F(UserMenuTest, EmptyFileHoldsOnlyTheBuiltInItem)
{
    WriteMenu("");
    LoadUserMenu();
    EXPECT_EQ(UserMenuCount, 1);
    EXPECT_EQ(UserMenuItems[0].caption, "&Assign to Menu...");
    EXPECT_TRUE(messages_->shown.empty());
}

TEST_F(UserMenuTest, TwoLinesAndAQuotedCommaInTheCaption)
{
    // A line needs three fields. "short,line" has two and ends the reading, so the complete line
    // after it is not loaded, and the count is the built-in item plus two. Quotes keep the comma
    // inside the second caption from splitting it.
    WriteMenu("notepad.exe,My Editor,Opens my editor\r\n"
              "\"gimp\",\"Pictures, big and small\",\"Edits pictures\"\r\n"
              "short,line\r\n"
              "never,read,here\r\n");
    LoadUserMenu();
    ASSERT_EQ(UserMenuCount, 3);
    EXPECT_EQ(UserMenuItems[1].command, "notepad.exe");
    EXPECT_EQ(UserMenuItems[1].caption, "My Editor");
    EXPECT_EQ(UserMenuItems[1].tip, "Opens my editor");
    EXPECT_EQ(UserMenuItems[2].caption, "Pictures, big and small");
}

TEST_F(UserMenuTest, MissingFileAsksAndYesCreatesItEmpty)
{
    LoadUserMenu(); // a fresh install has the template's empty file
    EXPECT_TRUE(messages_->shown.empty());
    EXPECT_TRUE(std::filesystem::exists(FolderPaths[fpSettings] + kUserMenuFileName));

    // The old home is released first because the assignment alone would build the new one before
    // destroying the old, and the old one's clean-up would then run after the new set-up.
    home_.reset();
    home_ = std::make_unique<test::TempHome>(test::MakeTempFolder("no-template"));
    MakeFolderPath(FolderPaths[fpSettings]);
    // The folder paths now belong to the new home, so the settings file name has to be built
    // again.
    MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
    messages_->Answer(msg::No);
    LoadUserMenu();
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_EQ(messages_->Last().title, "Missing File");
    EXPECT_EQ(messages_->Last().style, msg::YesNo);
    EXPECT_NE(messages_->Last().text.find("Hide this warning in future?"), std::string::npos);
    const std::string path = FolderPaths[fpSettings] + kUserMenuFileName;
    EXPECT_FALSE(std::filesystem::exists(path));

    messages_->Answer(msg::Yes);
    LoadUserMenu();
    EXPECT_TRUE(std::filesystem::exists(path));
    LoadUserMenu(); // no question the third time
    // The list was not cleared after the No, so 2 means one question answered No and one answered
    // Yes. The third load found the file and asked nothing.
    EXPECT_EQ(messages_->shown.size(), 2u);
    EXPECT_EQ(UserMenuCount, 1);
}

TEST_F(UserMenuTest, CommandsBecomeArgumentListsAndAreConfirmedOncePerText)
{
    ProcessRequest r;
    ASSERT_TRUE(UserCommandRequest("\"my tool\" --x \"a b\"", r));
    EXPECT_EQ(r.program, "my tool");
    EXPECT_EQ(r.arguments, (std::vector<std::string>{"--x", "a b"}));

    // The text is split at blanks and not given to a shell, so "$(rm" and "x)" arrive as plain
    // words. The placeholders %U%S together turn into the program folder.
    ASSERT_TRUE(UserCommandRequest("echo $(rm x) %U%Sdata.txt", r));
    EXPECT_EQ(r.program, "echo");
    EXPECT_EQ(r.arguments,
              (std::vector<std::string>{"$(rm", "x)", FolderPaths[fpProgram] + "data.txt"}));
    ASSERT_TRUE(UserCommandRequest("tool \"$(rm x)\"", r));
    // Inside quotes the same text stays one argument, still without being run.
    EXPECT_EQ(r.arguments, (std::vector<std::string>{"$(rm x)"}));
    EXPECT_FALSE(UserCommandRequest("   ", r));

    UserMenuCount = 2;
    // The menu file is not loaded here, so the new item lands at index 1 only because the built-in
    // item is already in the list after the reset.
    UserMenuItems.push_back({"Tool", "\"my tool\" --x \"a b\"", "tip"});
    messages_->Answer(msg::Yes);
    RunUserMenuItem(2);
    RunUserMenuItem(2); // remembered: asked once
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_NE(messages_->Last().text.find("my tool"), std::string::npos);
    ASSERT_EQ(runner_->started.size(), 2u);
    EXPECT_EQ(runner_->started[0].program, "my tool");
    EXPECT_EQ(runner_->started[0].arguments, (std::vector<std::string>{"--x", "a b"}));

    UserMenuItems[1].command = "\"my tool\" --y";
    messages_->Answer(msg::No);
    RunUserMenuItem(2); // a changed text is asked again; No starts nothing
    RunUserMenuItem(2);
    // One question for the first text and one for the changed text make 2. The No is remembered as
    // well, so the last run neither asks nor starts anything, and the starts stay at 2.
    EXPECT_EQ(messages_->shown.size(), 2u);
    EXPECT_EQ(runner_->started.size(), 2u);
}

TEST_F(UserMenuTest, DocumentsOpenThroughTheDesktopAndFailuresAreTold)
{
    ProcessRequest r;
    test::WriteFileBytes(test::PrivateRoot() + "notes.txt", "x");
    // An existing file that is not a program is handed to xdg-open, with its full path as the only
    // argument.
    ASSERT_TRUE(UserCommandRequest("\"" + test::PrivateRoot() + "notes.txt\"", r));
    EXPECT_EQ(r.program, "xdg-open");
    EXPECT_EQ(r.arguments, (std::vector<std::string>{test::PrivateRoot() + "notes.txt"}));

    runner_->refuse = true;
    EXPECT_FALSE(LaunchDocument("/no/such/program", {"-a", "b c"}));
    ASSERT_EQ(messages_->shown.size(), 1u);
    // The message joins the parameters with single blanks, so "b c" can no longer be told from two
    // separate arguments there.
    EXPECT_EQ(messages_->Last().text, "Unable to launch application.\r\n\r\nApplication: "
                                      "/no/such/program\r\nParameters: -a b c\r\n\r\nError "
                                      "Code: refused");
    EXPECT_EQ(messages_->Last().title, "Zenthra");
    EXPECT_EQ(messages_->Last().style, msg::Critical);
}

TEST_F(UserMenuTest, AssignToMenuOpensTheMenuFileInTheEditor)
{
    // Item 1 is the built-in entry: it opens the menu file itself through the desktop, so the user
    // can edit the list.
    RunUserMenuItem(1);
    ASSERT_EQ(runner_->started.size(), 1u);
    EXPECT_EQ(runner_->started[0].program, "xdg-open");
    EXPECT_EQ(runner_->started[0].arguments,
              (std::vector<std::string>{FolderPaths[fpSettings] + kUserMenuFileName}));
}

} // namespace
} // namespace zn
