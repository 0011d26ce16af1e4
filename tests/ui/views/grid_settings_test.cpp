// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <tuple>
#include <vector>

#include "../ui_pictures.h"
#include "core/settings/program_settings.h"
#include "support/program_state.h"
#include "ui/views/grid_settings_dialog.h"
#include "ui/views/grid_settings_model.h"

namespace zn {
namespace {

using Values = std::tuple<bool, bool, bool>;

// The order here fixes the meaning of each Values literal below: angles shown,
// degrees-minutes-seconds, base 180.
Values Settings()
{
    return {ProgramSettings.ShowAnglesInGrid, ProgramSettings.AngleInDMS,
            ProgramSettings.AngleBaseTo180};
}

class GridSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetProgramState(); }
    // What each redraw saw of the settings.
    std::vector<Values> redraws;
    // The callback reads the settings when it is called, so each entry shows whether they were
    // already written by the time of that redraw. It captures the fixture and must not outlive it.
    std::function<void()> Redraw()
    {
        return [this] { redraws.push_back(Settings()); };
    }
};

TEST_F(GridSettingsTest, OptionsAreGreyedButKeptWhileAnglesAreOff)
{
    ProgramSettings.ShowAnglesInGrid = false;
    ProgramSettings.AngleInDMS = false;
    ProgramSettings.AngleBaseTo180 = false;
    // The dialog takes its state from the settings as it is built, so they have to be set first.
    GridSettingsDialog dialog(Redraw());
    EXPECT_FALSE(dialog.optDecimal->isEnabled());
    EXPECT_FALSE(dialog.lblAngleBase->isEnabled());
    EXPECT_TRUE(dialog.optDecimal->isChecked());
    EXPECT_TRUE(dialog.optTo360->isChecked());
    EXPECT_TRUE(redraws.empty()); // loading is no change

    dialog.chkShowAngles->setChecked(true);
    EXPECT_TRUE(dialog.optDMS->isEnabled());
    EXPECT_TRUE(dialog.lblAngleIn->isEnabled());
    dialog.optDMS->setChecked(true);
    dialog.chkShowAngles->setChecked(false);
    EXPECT_FALSE(dialog.optDMS->isEnabled());
    EXPECT_TRUE(dialog.optDMS->isChecked());
    EXPECT_EQ(Settings(), Values(false, true, false));
    // One redraw for each of the three setChecked calls: angles on, DMS on, angles off.
    EXPECT_EQ(redraws.size(), 3u);
    EXPECT_TRUE(dialog.grab().toImage().save(
        QString::fromStdString(test::ArtifactPath("grid_settings_off.png"))));
}

TEST_F(GridSettingsTest, CancelRestoresAllThreeAndRedraws)
{
    ProgramSettings.ShowAnglesInGrid = true;
    ProgramSettings.AngleInDMS = true;
    ProgramSettings.AngleBaseTo180 = true;
    GridSettingsModel model(Redraw());
    model.Form_Load();
    model.optTo180_Click(false);
    model.optDMS_Click(false);
    model.chkShowAngles_Click(false);
    EXPECT_EQ(Settings(), Values(false, false, false));
    // Drops the redraws of the three clicks, so that the count below is Cancel's alone.
    redraws.clear();
    model.btnCancel_Click();
    EXPECT_EQ(Settings(), Values(true, true, true));
    ASSERT_EQ(redraws.size(), 1u);
    // The recorded values are the restored ones, which proves that Cancel puts the settings back
    // before it redraws.
    EXPECT_EQ(redraws[0], Values(true, true, true));
    EXPECT_FALSE(GridSettingsSaved);

    GridSettingsDialog dialog(Redraw());
    // With no name given, findChild returns the first push button it finds, so this relies on the
    // order of the dialog's children.
    dialog.findChild<QPushButton*>()->click(); // "&Exit"
    EXPECT_TRUE(GridSettingsSaved);
}

} // namespace
} // namespace zn
