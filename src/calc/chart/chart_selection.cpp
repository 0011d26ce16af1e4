/*
 * Hands a list of found moments to the installed selection window and returns its answer; while
 * none is installed, TakePreselection accepts the flags as they came in.
 */
#include "calc/chart/chart_selection.h"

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

} // namespace

void InstallChartSelection(std::shared_ptr<ChartSelection> selection)
{
    g_selection.Install(std::move(selection));
}

bool ChooseChartLines(ChartSelectionList& list)
{
    list.selected.resize(list.lines.size(), false);
    BeepIfSoundsOn();
    const bool chosen = g_selection.Current().ChooseCharts(list);
    // The window may have changed the length of the vector, so it is fitted again.
    list.selected.resize(list.lines.size(), false);
    return chosen;
}

} // namespace zn
