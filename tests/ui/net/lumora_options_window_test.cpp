// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/net/lumora_options_model.h"
#include "ui/net/lumora_options_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include <filesystem>
#include <optional>

#include "core/files/folder_paths.h"
#include "net/news/lumora_options.h"
#include "platform/profile.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Gives each test an empty settings folder of its own. The options file itself is written by the
// tests, since its absence is one of the cases.
class LumoraOptionsWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        MakeFolderPath(FolderPaths[fpSettings]);
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }
    // Worked out on each call and not stored, because FolderPaths only points into the test's home
    // once SetUp has run.
    static std::string User() { return FolderPaths[fpSettings] + "kvznuser.ini"; }
    // Reads from the file each time, so the checks see what was really written and not what the
    // window still holds.
    static std::string Key(const char* key) { return ReadProfileString(User(), "System", key); }
    std::optional<test::TempHome> home;
};

TEST_F(LumoraOptionsWindowTest, TheModelReadsTheThreeKeys)
{
    struct Case {
        const char* name;
        const char* file;
        bool autoCheck;
        int interval;
        bool showOnUpdate;
    };
    // Without a file or key both flags are on and the interval is 7. An interval outside the range
    // is not clamped but replaced by the default, so 10000 and -3 both give 7, while 0 is accepted
    // as it stands.
    const Case cases[] = {
        {"Missing", nullptr, true, 7, true},
        {"Set", "[System]\r\nAutoCheck=0\r\nAutoCheckInterval=14\r\nAutoCheckShowOnUpdate=0\r\n",
         false, 14, false},
        {"AnyNonZeroFlagIsOn", "[System]\r\nAutoCheck=1\r\nAutoCheckInterval=0\r\n", true, 0, true},
        {"IntervalTooLarge", "[System]\r\nAutoCheckInterval=10000\r\n", true, 7, true},
        {"IntervalNegative", "[System]\r\nAutoCheckInterval=-3\r\n", true, 7, true},
    };
    for (const Case& c : cases) {
        // Each case starts without the file of the one before. In the first round there is none
        // yet, and remove() then just returns false.
        std::filesystem::remove(User());
        if (c.file)
            test::WriteFileBytes(User(), c.file);
        LumoraOptionsModel model;
        model.Load(User());
        EXPECT_EQ(model.AutoCheck, c.autoCheck) << c.name;
        EXPECT_EQ(model.Interval, c.interval) << c.name;
        EXPECT_EQ(model.ShowOnUpdate, c.showOnUpdate) << c.name;
    }
}

TEST_F(LumoraOptionsWindowTest, OkWritesTheKeysAndThisRunFollows)
{
    // The flag is stored as -1 here and has to show as ticked. LastCheck belongs to the news check
    // and is there to show that OK leaves foreign keys alone.
    test::WriteFileBytes(User(), "[System]\r\nAutoCheck=-1\r\nAutoCheckInterval=7\r\n"
                                 "LastCheck=20261201\r\n");
    LumoraOptionsWindow window(User());
    EXPECT_TRUE(window.chkAutoCheck->isChecked());
    EXPECT_EQ(window.spnInterval->value(), 7);
    window.spnInterval->setValue(21);
    window.chkShowOnUpdate->setChecked(false);
    // Unticked last, because it disables the other two controls. Their values still count: 21 and
    // 0 are written below although both controls are disabled by then.
    window.chkAutoCheck->setChecked(false);
    EXPECT_FALSE(window.spnInterval->isEnabled());
    EXPECT_FALSE(window.chkShowOnUpdate->isEnabled());
    std::filesystem::create_directories(ZN_ARTIFACTS_DIR);
    EXPECT_TRUE(window.grab().save(QString(ZN_ARTIFACTS_DIR) + "lumora_options.png"));
    // The window was never run as a dialog, so the click works at once and result() can be read on
    // the next line.
    window.btnOK->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(Key("AutoCheck"), "0");
    EXPECT_EQ(Key("AutoCheckInterval"), "21");
    EXPECT_EQ(Key("AutoCheckShowOnUpdate"), "0");
    EXPECT_EQ(Key("LastCheck"), "20261201") << "the check dates are not the window's";
    // The running program's own values have to change together with the file, so that no restart
    // is needed.
    EXPECT_FALSE(LumoraAutoCheck);
    EXPECT_EQ(LumoraAutoCheckInterval, 21);
    EXPECT_FALSE(LumoraAutoCheckShowOnUpdate);
}

TEST_F(LumoraOptionsWindowTest, CancelChangesNothing)
{
    const std::string before = "[System]\r\nAutoCheck=-1\r\nAutoCheckInterval=7\r\n";
    test::WriteFileBytes(User(), before);
    LumoraOptionsWindow window(User());
    window.spnInterval->setValue(30);
    window.btnCancel->click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    // Compared byte for byte, so even writing the same values back in another layout would be
    // noticed.
    EXPECT_EQ(test::ReadFileBytes(User()), before);
    // 7 is also the value in the file, so this shows that the 30 typed into the window did not get
    // through.
    EXPECT_EQ(LumoraAutoCheckInterval, 7);
}

} // namespace
} // namespace zn
