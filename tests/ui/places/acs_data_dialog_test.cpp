// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "data/places/personal_atlas.h"
#include "data/places/place_lists.h"
#include "data/places/scripted_atlas_library.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/places/acs_data_dialog.h"
#include "ui/places/atlas_hand_back.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace zn {
namespace {

// Puts the dialog on a scripted atlas that holds a single city, so the expected labels follow from
// the numbers in SetUp.
class AcsDataDialogTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        MainSettingsFile = test::MakeTempFolder("settings") + "Zenthra9.ini";
        using C = ScriptedAtlasLibrary;
        atlas = std::make_shared<ScriptedAtlasLibrary>();
        ScriptedAtlasLibrary::Country france{"France", {}, {}};
        // Entry 0 is blank in the city list as in the country list, which makes Paris city 1 of
        // country 1. Longitudes east of Greenwich are negative.
        france.Cities = {C::MakeCity("", 0, 0, NoAtlasCode, NoAtlasCode),
                         C::MakeCity("Paris", 48.8534, -2.3488, 465, 465)};
        atlas->Countries = {{"", {}, {}}, france};
        // Read with the label expected below: -900 / 900 is -1 hour, and kind 1 takes off one
        // more, which gives "CEST -2:00".
        atlas->TimeChange = {0, -900, 1, 0, "CEST"};
        InstallAtlasLibrary(atlas);
    }
    // The scripted atlas is taken out before the state is reset, so it does not stay installed for
    // later tests.
    void TearDown() override
    {
        InstallAtlasLibrary(nullptr);
        test::ResetProgramState();
        home.reset();
    }
    std::optional<test::TempHome> home;
    std::shared_ptr<ScriptedAtlasLibrary> atlas;
    ScopedRecordingMessages messages;
};

TEST_F(AcsDataDialogTest, LookupFillsTheLabelsAndEscapeHides)
{
    AcsDataDialog dialog;
    dialog.show();
    dialog.Place->setText("Paris, France");
    dialog.LDate->setText("14 Jul 1989");
    dialog.LTime->setText("12:00");
    QTest::mouseClick(dialog.btnLookup, Qt::LeftButton);
    EXPECT_EQ(dialog.City->text(), "Paris");
    EXPECT_EQ(dialog.State->text(), "France");
    // 0.8534 x 60 is 51.204, so 51 minutes; 0.204 x 60 is 12.24, so 12 seconds.
    EXPECT_EQ(dialog.Latitude->text().toStdString(), "48°N51'12''");
    EXPECT_EQ(dialog.HoursToUT->text(), "CEST -2:00");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.City->text(), "Paris"); // kept for the next caller
}

TEST_F(AcsDataDialogTest, SelectForTheMainWindowWithNothingFoundStaysOpen)
{
    AcsDataDialog dialog;
    // Tells the dialog who asked for a place; this test covers its behaviour for that caller.
    LookupCallerName = "MainMenu";
    dialog.show();
    // Nothing has been looked up yet, so there is no place to hand back and the click must leave
    // the dialog open.
    QTest::mouseClick(dialog.ExitButton, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    dialog.Place->setText("Paris, France");
    QTest::mouseClick(dialog.btnLookup, Qt::LeftButton);
    // The same click after a successful look-up does hide it.
    QTest::mouseClick(dialog.ExitButton, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace zn
