// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/folder_paths.h"
#include "core/settings/file_kinds.h"
#include "platform/message_service.h"
#include "platform/process_runner.h"
#include "support/program_state.h"
#include "ui/files/companion_programs.h"
#include "ui/files/editor_registry.h"

namespace zn {
namespace {

// Checks how a file kind and subkind lead to the editor that opens a file. Handlers are registered
// for an exact subkind or for the whole kind, and opening a file picks between them. Kinds served
// by companion programs end in a process start, which a recorder catches in place of a real
// launch. The registry outlives a test, so the built-in editors are installed again before and
// after each one.
class EditorRegistry : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InstallFileEditors();
    }
    void TearDown() override { InstallFileEditors(); }
};

TEST_F(EditorRegistry, ExactSubkindWinsOverTheKindWideEditor)
{
    std::vector<std::string> opened;
    RegisterFileEditor(fkPoints, kAnySubkind,
                       [&](const FileEditRequest& r) { opened.push_back("points " + r.entry); });
    RegisterFileEditor(fkPoints, 6,
                       [&](const FileEditRequest& r) { opened.push_back("extra " + r.entry); });
    // Subkinds 0 and -3 have no handler of their own and fall back to the kind-wide one, while 6
    // finds its exact entry.
    for (int16_t subkind : {int16_t{0}, int16_t{6}, int16_t{-3}})
        EXPECT_TRUE(OpenFileEditor({fkPoints, subkind, "/f/", "a.pts", "a"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"points a.pts", "extra a.pts", "points a.pts"}));

    EXPECT_FALSE(HasFileEditor(fkPlaces, 0));
    EXPECT_FALSE(OpenFileEditor({fkPlaces, 0, "/f/", "a.plc", "a"}));
    // A null handler takes the exact entry away, so subkind 6 falls back to the kind-wide handler.
    RegisterFileEditor(fkPoints, 6, nullptr);
    EXPECT_TRUE(OpenFileEditor({fkPoints, 6, "/f/", "b.epp", "b"}));
    EXPECT_EQ(opened.back(), "points b.epp");
}

// The kinds the program has no window for go to their companion programs,
// each with one argument; the star editor gets the bare entry.
TEST_F(EditorRegistry, CompanionProgramsGetTheFileAsTheirOneArgument)
{
    ScopedRecordingProcessRunner runner;
    const std::string folder = "/home/u/User Files/Wheels & Dials/";
    ASSERT_TRUE(OpenFileEditor({fkWheelDesign, 3, folder, "Tri Wheel.wh3", "Tri Wheel"}));
    ASSERT_TRUE(OpenFileEditor({fkFixedStars, 0, "/s/", "Bright.fst", "Bright"}));
    ASSERT_EQ(runner->started.size(), 2u);
    EXPECT_EQ(runner->started[0].program, CompanionProgramPath(CompanionProgram::WheelDesigner));
    EXPECT_EQ(runner->started[0].arguments, std::vector<std::string>{folder + "Tri Wheel.wh3"});
    EXPECT_EQ(runner->started[1].arguments, std::vector<std::string>{"Bright.fst"});
    // A backward search from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(runner->started[0].program.rfind(FolderPaths[fpProgram], 0), 0u);
}

TEST_F(EditorRegistry, AMissingCompanionIsTold)
{
    ScopedRecordingProcessRunner runner;
    // The recorder now turns the start down, which must give a false result and one message.
    runner->refuse = true;
    ScopedRecordingMessages messages;
    EXPECT_FALSE(StartCompanionProgram(CompanionProgram::PageDesigner, ""));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text.rfind("Unable to launch application.", 0), 0u);
    EXPECT_TRUE(runner->started.empty() || runner->started[0].arguments.empty());
}

} // namespace
} // namespace zn
