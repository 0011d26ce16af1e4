// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/chart_selection.h"

#include "core/messages/messages.h"
#include "platform/seam.h"

namespace zn {

namespace {

// Without a window the preselected lines are taken.
class TakePreselection : public ChartSelection {
  public:
    bool ChooseCharts(ChartSelectionList&) override { return true; }
};

Seam<ChartSelection, TakePreselection> g_selection;

// Without a window nothing is shown and the first crossing of each return
// is calculated.
class NoReturnSelection : public ReturnSelection {
  public:
    bool Available() override { return false; }
    void ShowProgress(const std::string&, const std::string&) override {}
    bool ChooseReturns(const std::vector<std::string>&, std::vector<bool>&) override
    {
        return true;
    }
    void Hide() override {}
};

Seam<ReturnSelection, NoReturnSelection> g_returnSelection;

} // namespace

void InstallChartSelection(std::shared_ptr<ChartSelection> selection)
{
    g_selection.Install(std::move(selection));
}

void InstallReturnSelection(std::shared_ptr<ReturnSelection> selection)
{
    g_returnSelection.Install(std::move(selection));
}

ReturnSelection& CurrentReturnSelection()
{
    return g_returnSelection.Current();
}

bool ChooseChartLines(ChartSelectionList& list)
{
    list.selected.resize(list.lines.size(), false);
    BeepIfSoundsOn();
    const bool chosen = g_selection.Current().ChooseCharts(list);
    list.selected.resize(list.lines.size(), false);
    return chosen;
}

} // namespace zn
