#include "calc/chart/chart_selection.h"

#include "core/messages/messages.h"

namespace zn {

namespace {
std::shared_ptr<ChartSelection> g_selection;
}

void InstallChartSelection(std::shared_ptr<ChartSelection> selection)
{
    g_selection = std::move(selection);
}

bool ChooseChartLines(ChartSelectionList& list)
{
    list.selected.resize(list.lines.size(), false);
    BeepIfSoundsOn();
    if (!g_selection)
        return true;
    const bool chosen = g_selection->ChooseCharts(list);
    list.selected.resize(list.lines.size(), false);
    return chosen;
}

} // namespace zn
