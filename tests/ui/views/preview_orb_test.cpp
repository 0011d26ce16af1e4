// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "core/files/settings_access.h"
#include "core/settings/program_settings.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/user_input_model.h"
#include "ui/views/preview_model.h"

namespace zn {
namespace {

// The preview's "Change Orb": the box shows the orb in degrees and minutes;
// an answered orb comes back when the program next reads its settings, a
// cancelled question keeps nothing.
TEST(PreviewDialOrbTest, AnAnsweredOrbIsKeptAndACancelledOneIsNot)
{
    test::TempHome home;
    const std::string programFile = MainSettingsFile;
    MainSettingsFile = test::MakeTempFolder("settings") + "Zenthra9.ini";
    LoadSettings();
    ProgramSettings.DialOrb = 1.5;
    EXPECT_EQ(PreviewDialOrbText(), "1\u00B030'");

    UserInputResult.clear();
    ProgramSettings.DialOrb = 2.25;
    EXPECT_FALSE(KeepPreviewDialOrb());
    ProgramSettings = ProgramSettingsData{};
    LoadSettings();
    EXPECT_DOUBLE_EQ(ProgramSettings.DialOrb, 1.0);

    UserInputResult = "OK";
    ProgramSettings.DialOrb = 2.25;
    EXPECT_TRUE(KeepPreviewDialOrb());
    ProgramSettings = ProgramSettingsData{};
    LoadSettings();
    EXPECT_DOUBLE_EQ(ProgramSettings.DialOrb, 2.25);
    UserInputResult.clear();
    MainSettingsFile = programFile;
}

} // namespace
} // namespace zn
