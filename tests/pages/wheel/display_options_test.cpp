// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/aspects/aspect_finding.h"
#include "core/files/settings_access.h"
#include "pages/wheel/display_options.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// Drives the display switches through their whole cycle: read from an INI section, changed by
// number or by a menu item, saved again, with a redraw requested when a value really changes. Each
// test starts from reset program state, a settings file with a bare section header and a recorder
// installed as the refresh service. The reset has to come before the install. The tests then
// compare the switches, the file bytes, the menu item and the recorder's list of refreshed
// windows.
class DisplayOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetProgramState();
        file_ = MakeTempFolder("display") + "Zenthra9.ini";
        WriteFileBytes(file_, "[Zenthra]\r\n");
        // Only the main window is open.
        refresh_->closed = {"chart", "animation", "report"};
        InstallDisplayRefreshServices(refresh_);
    }
    void TearDown() override { ResetProgramState(); }
    std::string file_;
    std::shared_ptr<RecordingDisplayRefresh> refresh_ = std::make_shared<RecordingDisplayRefresh>();
    DisplayOptions options_;
};

TEST_F(DisplayOptionsTest, EmptySectionGivesTheDefaultsAndSavesThem)
{
    EXPECT_FALSE(options_.ProportionalHouses()); // a fresh object: all off
    options_.ReadINISettings(file_);
    EXPECT_TRUE(options_.ProportionalHouses());
    EXPECT_TRUE(options_.HouseExpansion());
    EXPECT_TRUE(options_.AspectLines());
    EXPECT_TRUE(options_.AspectGlyphs());
    EXPECT_FALSE(options_.NodalOpposition());
    EXPECT_TRUE(refresh_->refreshed.empty());
    options_.SaveINISettings(file_);
    // The first key is stored inverted: proportional houses on is written as NonPropHouses=0. The
    // other keys store on as -1 and off as 0.
    EXPECT_EQ(ReadFileBytes(file_),
              "[Zenthra]\r\nNonPropHouses=0\r\nExpandHouses=-1\r\n"
              "AspectLines=-1\r\nAspectGlyphs=-1\r\nShowNodalOpposition=0\r\n");
}

TEST_F(DisplayOptionsTest, StoredValuesAndTheAspectTest)
{
    // Any of these nonzero numbers counts as set, so AspectLines=5 is on, while NonPropHouses=1
    // turns proportional houses off. ExpandHouses=x reads as off, not as the default on, because
    // the key is present.
    WriteFileBytes(file_, "[Zenthra]\r\nNonPropHouses=1\r\nAspectLines=5\r\nExpandHouses=x\r\n"
                          "ShowNodalOpposition=-1\r\n");
    options_.ReadINISettings(file_);
    EXPECT_FALSE(options_.ProportionalHouses());
    EXPECT_TRUE(options_.AspectLines());
    EXPECT_FALSE(options_.HouseExpansion());
    EXPECT_TRUE(options_.NodalOpposition());
    EXPECT_TRUE(CurrentAspectTestOptions().NodalOpposition);
    options_.SetParam(5, false);
    EXPECT_FALSE(CurrentAspectTestOptions().NodalOpposition);
}

TEST_F(DisplayOptionsTest, OnlyAChangeRedraws)
{
    options_.ReadINISettings(file_);
    // Switch 3 is already on after reading, so setting it to true is no change.
    options_.SetParam(3, true);
    EXPECT_TRUE(refresh_->refreshed.empty());
    options_.SetParam(3, false);
    EXPECT_EQ(refresh_->refreshed.size(), 1u);
    EXPECT_FALSE(options_.GetParam(0));
    EXPECT_FALSE(options_.GetParam(6));
    // Numbers 0 and 6 lie outside the switches: they read as off, and a write is dropped without a
    // redraw.
    options_.SetParam(6, true);
    EXPECT_FALSE(options_.GetParam(6));
    EXPECT_EQ(refresh_->refreshed.size(), 1u);
}

TEST_F(DisplayOptionsTest, RedrawOrderSkipsClosedWindows)
{
    refresh_->closed = {"chart"};
    options_.UpdateForms();
    EXPECT_EQ(refresh_->refreshed, (std::vector<std::string>{"main", "animation", "report"}));
}

struct CaptionRow {
    const char* name;
    const char* caption;
    bool switchOn;
    const char* shown;
};

void PrintTo(const CaptionRow& c, std::ostream* os)
{
    *os << c.name;
}

class MenuCaption : public DisplayOptionsTest, public ::testing::WithParamInterface<CaptionRow> {};

TEST_P(MenuCaption, UpdateShowsTheSwitch)
{
    // The item starts with the opposite mark, so a matching mark afterwards must come from
    // MenuUpdate.
    options_.SetParam(5, GetParam().switchOn);
    DisplayMenuItem item{GetParam().caption, !GetParam().switchOn};
    options_.MenuUpdate(item, 5);
    EXPECT_EQ(item.Checked, GetParam().switchOn);
    EXPECT_EQ(item.Caption, GetParam().shown);
}

// A final On or Off follows the switch and outer blanks are trimmed; a caption without either word
// stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Items, MenuCaption,
    ::testing::Values(
        CaptionRow{"OnButOff", "&Nodal Opposition On", false, "&Nodal Opposition Off"},
        CaptionRow{"OnStaysOn", "&Nodal Opposition On", true, "&Nodal Opposition On"},
        CaptionRow{"OffBecomesOn", "&Nodal Opposition Off", true, "&Nodal Opposition On"},
        CaptionRow{"Trimmed", "  &Nodal Opposition Off ", false, "&Nodal Opposition Off"},
        CaptionRow{"Neither", "Nodal", true, "Nodal"}, CaptionRow{"Short", "On", true, "On"}),
    test::NameOfCase{});

TEST_F(DisplayOptionsTest, ToggleFlipsMarkSwitchAndCaption)
{
    options_.ReadINISettings(file_);
    DisplayMenuItem item{"&Aspect Lines Off", false};
    options_.MenuUpdate(item, 3);
    EXPECT_EQ(item.Caption, "&Aspect Lines On");
    options_.MenuToggle(item, 3);
    EXPECT_FALSE(item.Checked);
    EXPECT_FALSE(options_.AspectLines());
    EXPECT_EQ(item.Caption, "&Aspect Lines Off");
    // The one redraw belongs to MenuToggle; MenuUpdate changes the item alone.
    EXPECT_EQ(refresh_->refreshed.size(), 1u);
}

} // namespace
} // namespace zn::test
