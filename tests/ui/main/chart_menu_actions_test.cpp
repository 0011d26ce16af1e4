// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "calc/chartlist/chart_list_management.h"
#include "support/program_state.h"
#include "ui/main/chart_menu_actions.h"
#include "ui/main/main_window_model.h"

namespace zn {
namespace {

// The main list's selection marks, row 1 first.
class SelectionHost : public MainMenuHost {
  public:
    std::vector<bool> selected;
    int GetChartCount() override { return static_cast<int>(selected.size()); }
    int GetChartSelCount() override
    {
        return static_cast<int>(std::count(selected.begin(), selected.end(), true));
    }
    // Rows count from 1 and the marks from 0. A row outside the list makes at() throw, so a wrong
    // row number fails the test instead of reading other memory.
    bool ChartItemIsSelected(int row) override { return selected.at(static_cast<size_t>(row - 1)); }
    // No row is ever current here, so the ids a test gets can only come from the selection marks.
    int GetChartListIndex() override { return -1; }
    void SelectSingleChart(int) override {}
    void ShowCurrentChart() override {}
};

class ChartMenuActionsTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetProgramState(); }
    void TearDown() override { test::ResetProgramState(); }
    // Rows 1..n hold the charts of ids 21, 22, ...; `listed` of them are in
    // the chart list's ids (a list window may show a row the ids lack yet).
    void Rows(std::vector<bool> selection, size_t listed)
    {
        host.selected = std::move(selection);
        // Element 0 is a filler, so that a row number can index the ids directly: row 1 is
        // ChartListIds[1], which is 21.
        ChartListIds.assign(1, 0);
        for (size_t i = 0; i < listed; ++i)
            ChartListIds.push_back(static_cast<std::int16_t>(21 + i));
    }
    SelectionHost host;
};

TEST_F(ChartMenuActionsTest, SelectedIdsFollowTheListOrderWithinTheLimitAndTheKnownIds)
{
    // The largest size_t serves as "no limit", since no list can reach it.
    constexpr size_t kAll = std::numeric_limits<size_t>::max();
    struct Case {
        std::vector<bool> selection;
        size_t listed;
        size_t limit;
        std::vector<int> ids;
    };
    // The limit counts ids taken, not rows looked at: with rows 2, 3 and 4 selected and a limit of
    // 2 the result is 22 and 23, although row 1 was passed over first.
    const Case cases[] = {
        {{}, 0, kAll, {}},
        {{false, false}, 2, kAll, {}},
        {{true, false, true}, 3, kAll, {21, 23}},
        {{true, true, true}, 3, 2, {21, 22}},
        {{false, true, true, true}, 4, 2, {22, 23}},
        // A selected row past the listed ids is not read.
        {{true, true, true}, 2, kAll, {21, 22}},
    };
    for (const Case& c : cases) {
        Rows(c.selection, c.listed);
        EXPECT_EQ(SelectedChartIds(host, c.limit), c.ids);
    }
}

// The page list is indexed from 1 like the chart list, so its first element is a 0 that stands for
// no chart. It is there even when nothing is selected, so the result has at least one element.
TEST_F(ChartMenuActionsTest, PageChartsKeepElementZeroFree)
{
    Rows({false, true, true}, 3);
    EXPECT_EQ(SelectedPageCharts(host), (std::vector<std::int16_t>{0, 22, 23}));
    Rows({false, false}, 2);
    EXPECT_EQ(SelectedPageCharts(host), (std::vector<std::int16_t>{0}));
}

// With one chart selected the call fails and leaves both outputs as the caller set them, here -1.
TEST_F(ChartMenuActionsTest, SynastryNeedsTwoSelectedCharts)
{
    int first = -1, second = -1;
    Rows({true, false, false}, 3);
    EXPECT_FALSE(SelectedSynastrySlots(host, first, second));
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -1);
}

} // namespace
} // namespace zn
