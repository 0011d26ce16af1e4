// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "calc/derived/special_chart_test_env.h"
#include "ui/entry/chart_selection.h"

namespace zn::test {

// The scripted stand-in of the chart selection window: records what it is
// shown, then cancels or picks.
struct ScriptedChartSelection : ChartSelection {
    bool ChooseCharts(ChartSelectionList& list) override
    {
        shown = list;
        ++calls;
        if (cancel)
            return false;
        if (!pick.empty())
            list.selected = pick;
        return true;
    }
    ChartSelectionList shown;
    std::vector<bool> pick;
    bool cancel = false;
    int calls = 0;
};

// A search command on the engine's fixture, with the chart selection window
// played by Selection for the length of the test.
template <class Fixture, class Selection = ScriptedChartSelection>
class ChartSearchTest : public Fixture {
  protected:
    void SetUp() override
    {
        Fixture::SetUp();
        selection = std::make_shared<Selection>();
        InstallChartSelection(selection);
    }
    void TearDown() override
    {
        InstallChartSelection(nullptr);
        Fixture::TearDown();
    }

    std::shared_ptr<Selection> selection;
};

} // namespace zn::test
