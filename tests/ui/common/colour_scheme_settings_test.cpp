// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/colour_scheme_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"

namespace zn {
namespace {

class ColourSchemeSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        MakeFolderPath(FolderPaths[fpPointsColors]);
    }
    void TearDown() override { test::ResetProgramState(); }

    static ColourSchemeRecord Scheme()
    {
        ColourSchemeRecord scheme;
        scheme.Signs = "sg";
        scheme.SignFill = "sf";
        scheme.Points = "pt";
        scheme.Aspects = "as";
        scheme.Nakshatra = "nk";
        scheme.NakshatraFill = "nf";
        scheme.BackColor = 255;
        scheme.BackGraphic = "stars.jpg";
        scheme.TileGraphic = true;
        scheme.Palette = 2;
        return scheme;
    }

    std::optional<test::TempHome> home;
    ScopedRecordingMessages messages; // the scheme's files are missing here
};

// Every scheme brings its colour files into the settings; only the screen's
// brings its background, with a bare picture name placed in the program folder.
TEST_F(ColourSchemeSettingsTest, SchemeFilesReachTheSettingsAndOnlyTheScreenTakesItsBackground)
{
    ProgramSettings.BackColor = 99;
    LoadColourSchemeIntoSettings(Scheme(), 1, {});
    const ProgramSettingsData& s = ProgramSettings;
    EXPECT_EQ(s.ColSgnFileName, "sg");
    EXPECT_EQ(s.ColSgnFillFileName, "sf");
    EXPECT_EQ(s.ColPntFileName, "pt");
    EXPECT_EQ(s.ColAspFileName, "as");
    EXPECT_EQ(s.ColNakFileName, "nk");
    EXPECT_EQ(s.ColNakFillFileName, "nf");
    EXPECT_EQ(s.BackColor, 99) << "a printer scheme never touches the background";
    EXPECT_EQ(LastAppliedSchemeSlot, 1);

    LoadColourSchemeIntoSettings(Scheme(), 0, {});
    EXPECT_EQ(s.BackColor, 255);
    EXPECT_EQ(s.BackGraphic, FolderPaths[fpProgram] + "stars.jpg");
    EXPECT_EQ(s.TileBackGraphic, -1);
    EXPECT_EQ(s.Palette, 2);
    EXPECT_EQ(LastAppliedSchemeSlot, 0);

    // The scheme the settings name now is the one taken in.
    const ColourSchemeRecord back = ColourSchemeOfSettings(s);
    EXPECT_EQ(back.Signs, "sg");
    EXPECT_EQ(back.NakshatraFill, "nf");
    EXPECT_EQ(back.BackColor, 255);
    EXPECT_TRUE(back.TileGraphic);
    EXPECT_EQ(back.Palette, 2);
}

} // namespace
} // namespace zn
