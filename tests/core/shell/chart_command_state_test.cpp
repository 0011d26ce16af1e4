// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "core/shell/chart_command_state.h"
#include "support/program_state.h"

namespace zn {
namespace {

struct RecordingHost : ChartCommandHost {
    std::vector<std::tuple<std::string, int, bool>> items;
    std::vector<std::pair<int, bool>> buttons;
    int teacherUpdates = 0;
    void SetCommandEnabled(const std::string& c, int i, bool e) override
    {
        items.emplace_back(c, i, e);
    }
    void SetButtonStatus(int b, bool e) override { buttons.emplace_back(b, e); }
    void UpdateTeacherSettingsMenu(bool) override { ++teacherUpdates; }
};

class ChartCommandStateTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        SetChartCommandHost(&host);
    }
    void TearDown() override
    {
        // The host is a member of the fixture, so it is unregistered here before it is destroyed
        // and its pointer goes stale.
        SetChartCommandHost(nullptr);
        test::ResetProgramState();
    }
    RecordingHost host;
};

TEST_F(ChartCommandStateTest, DisablingReachesEveryItemIncludingControlArrays)
{
    EnableChartMenuItems(false, true);
    // Sets drop order and repeats, so these checks tell which indexes were reached, not how often.
    std::set<int> viewUser, animate;
    for (const auto& [control, index, enabled] : host.items) {
        EXPECT_FALSE(enabled) << control;
        if (control == "mnuViewUser")
            viewUser.insert(index);
        if (control == "Animate")
            animate.insert(index);
    }
    EXPECT_EQ(viewUser, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(animate, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(std::get<0>(host.items.front()), "ChartProgressed");
    EXPECT_EQ(std::get<0>(host.items.back()), "SelectPointsCur");
    std::set<int> buttons;
    for (const auto& [b, enabled] : host.buttons)
        buttons.insert(b);
    EXPECT_EQ(buttons,
              (std::set<int>{3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15, 16, 17, 22, 23, 25,
                             26, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 46, 51}));
}

TEST_F(ChartCommandStateTest, RepeatedStateDoesNothingUnlessForced)
{
    EnableChartMenuItems(true, false);
    EXPECT_TRUE(ChartMenuState);
    // Only the items are cleared. teacherUpdates runs on, so the 1 expected below covers both
    // unforced calls: just one of them refreshed the teacher menu.
    host.items.clear();
    TeacherSettingsInUse = true;
    EnableChartMenuItems(true, false);
    EXPECT_TRUE(host.items.empty());
    EXPECT_EQ(host.teacherUpdates, 1);
    EXPECT_TRUE(TeacherSettingsInUse);

    EnableChartMenuItems(true, true);
    EXPECT_FALSE(host.items.empty());
    EXPECT_EQ(host.teacherUpdates, 2);
    EXPECT_FALSE(TeacherSettingsInUse);
}

TEST_F(ChartCommandStateTest, WithoutWindowOnlyTheStateIsKept)
{
    SetChartCommandHost(nullptr);
    EnableChartMenuItems(true, false);
    EXPECT_TRUE(ChartMenuState);
    EXPECT_TRUE(host.items.empty());
}

} // namespace
} // namespace zn
