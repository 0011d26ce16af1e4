// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/teacher_settings_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/shell/chart_command_state.h"
#include "core/shell/teacher_settings.h"
#include "platform/message_service.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"

namespace zn {
namespace {

// Where the teacher settings could be, whether they are there, and what the
// switch said before the menu settles it.
struct TeacherSettleCase {
    const char* name;
    bool baseFolder;
    bool teacherFolder;
    bool switchedOn;
    bool present;
    bool inUse;
    const char* storedSwitch; // "UseTeacherSettings" afterwards, "" for none written
};

// Each case runs in its own temporary home with reset program state, so a folder or settings file
// made for one row cannot change the outcome of the next.
class TeacherSettleTest : public testing::TestWithParam<TeacherSettleCase> {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home_ = std::make_unique<test::TempHome>();
        MakeFolderPath(FolderPaths[fpSettings]);
        MainSettingsFile = FolderPaths[fpSettings] + kSettingsFileName;
        // Taken before the call under test can redirect the folders, so it is the baseline for the
        // cases that end on the user's own files.
        ownCharts_ = FolderPaths[fpCharts];
    }
    void TearDown() override
    {
        // Settling may have left FolderPaths pointing at the teacher folder, so the redirection is
        // undone while the temporary home still exists.
        UseTeacherFolders(false);
        home_.reset();
        test::ResetProgramState();
    }
    std::unique_ptr<test::TempHome> home_;
    std::string ownCharts_;
};

TEST_P(TeacherSettleTest, TheSwitchFollowsTheTeacherFolder)
{
    const TeacherSettleCase& c = GetParam();
    if (!c.baseFolder)
        TeacherBaseFolder.clear();
    if (c.teacherFolder)
        MakeFolderPath(TeacherSettingsFolder());
    // Only the flag is set here, and FolderPaths still lead to the user's files. The folder checks
    // below therefore show that settling itself moves them.
    TeacherSettingsInUse = c.switchedOn;

    const TeacherSettingsMenuState state = SettleTeacherSettingsUse();

    EXPECT_EQ(state.present, c.present);
    EXPECT_EQ(state.inUse, c.inUse);
    EXPECT_EQ(TeacherSettingsInUse, c.inUse);
    EXPECT_EQ(std::string(state.useCaption),
              c.inUse ? "&Teacher settings are being used" : "&User settings are being used");
    EXPECT_EQ(ReadIniString(kMainSection, "UseTeacherSettings"), c.storedSwitch);
    // The user files follow the switch.
    if (c.inUse) {
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the charts path begins with the teacher folder.
        EXPECT_EQ(FolderPaths[fpCharts].rfind(TeacherSettingsFolder(), 0), 0u);
    } else {
        EXPECT_EQ(FolderPaths[fpCharts], ownCharts_);
    }
}

// The last two rows both start switched on and end switched off. With a base folder but no teacher
// folder, "0" is written to the settings; with no base folder, nothing is written.
INSTANTIATE_TEST_SUITE_P(
    Cases, TeacherSettleTest,
    testing::Values(TeacherSettleCase{"TeacherFolderInUse", true, true, true, true, true, ""},
                    TeacherSettleCase{"TeacherFolderNotInUse", true, true, false, true, false, ""},
                    TeacherSettleCase{"NoTeacherFolder", true, false, true, false, false, "0"},
                    TeacherSettleCase{"NoBaseFolder", false, false, true, false, false, ""}),
    test::NameOfCase());

struct TypedTeacherNameCase {
    const char* name;
    const char* typed;
    bool accepted;
    const char* safeName;
    // Separates the two kinds of refusal: blank input is turned down silently, a slash with one
    // message.
    bool told;
};

class TypedTeacherNameTest : public testing::TestWithParam<TypedTeacherNameCase> {};

TEST_P(TypedTeacherNameTest, TheTypedNameBecomesTheZipName)
{
    const TypedTeacherNameCase& c = GetParam();
    // Must exist before the call, so that a message shown during it is counted below.
    ScopedRecordingMessages messages;
    std::string safeName;
    EXPECT_EQ(TypedTeacherZipName(c.typed, safeName), c.accepted);
    // A refused name leaves the output unchecked, so safeName in those rows has no effect.
    if (c.accepted) {
        EXPECT_EQ(safeName, c.safeName);
    }
    EXPECT_EQ(messages->shown.size(), c.told ? 1u : 0u);
}

// In the first row the outer blanks are dropped and the inner one becomes an underscore, so "
// Jane Doe  " gives "Jane_Doe".
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedTeacherNameTest,
    testing::Values(TypedTeacherNameCase{"Blanks", "  Jane Doe  ", true, "Jane_Doe", false},
                    TypedTeacherNameCase{"Cancelled", "", false, "", false},
                    TypedTeacherNameCase{"OnlyBlanks", "   ", false, "", false},
                    TypedTeacherNameCase{"Slash", "Jane/Doe", false, "", true}),
    test::NameOfCase());

} // namespace
} // namespace zn
