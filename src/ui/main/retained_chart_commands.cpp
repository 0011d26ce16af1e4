// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/retained_chart_commands.h"

#include <QTreeWidget>

#include <string>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/calc_chart_slot.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_charts.h"
#include "core/messages/messages.h"
#include "platform/message_service.h"

namespace zn {

namespace {

int RetainedChartIdOfRow(int row)
{
    return row >= 1 && static_cast<size_t>(row) < ChartListIds.size()
               ? ChartListIds[static_cast<size_t>(row)]
               : 0;
}

} // namespace

int GetChartSelCount(const QTreeWidget& lvCharts)
{
    return static_cast<int>(lvCharts.selectedItems().size());
}

bool ChartItemIsSelected(const QTreeWidget& lvCharts, int row)
{
    const QTreeWidgetItem* item = lvCharts.topLevelItem(row - 1);
    return item && item->isSelected();
}

void RetainSelectedCharts(const QTreeWidget& lvCharts, bool clearFirst)
{
    if (clearFirst)
        ClearRetainedChartsAndMarks();
    const int rows = lvCharts.topLevelItemCount();
    for (int row = 1; row <= rows; ++row) {
        const int id = RetainedChartIdOfRow(row);
        if (id <= 0 || !ChartItemIsSelected(lvCharts, row))
            continue;
        const int next = RetainedChartCount + 1;
        const int slot = ChartSlotOfId(id);
        CurrentChartSlot = static_cast<std::int16_t>(slot);
        ChartSlot(slot).Retained = -1;
        RetainChart(slot, 0, next);
        RetainedChartCount = next;
    }
}

void ChartRetainClick(const QTreeWidget& lvCharts)
{
    if (GetChartSelCount(lvCharts) == 0)
        return;
    bool anyRetained = false;
    const int rows = lvCharts.topLevelItemCount();
    for (int row = 1; row <= rows && !anyRetained; ++row)
        if (ChartItemIsSelected(lvCharts, row) && RetainedChartIdOfRow(row) > 0)
            anyRetained = ChartSlot(ChartSlotOfId(RetainedChartIdOfRow(row))).Retained != 0;
    if (anyRetained) {
        const std::string question =
            std::to_string(GetChartSelCount(lvCharts)) +
            " charts are currently selected. Do you wish to replace your current list of "
            "retained charts with these ones?";
        if (ShowMessage(question, msg::OKCancel | msg::Question, "Confirm Replacement") != msg::OK)
            return;
        RetainSelectedCharts(lvCharts, true);
        ShowMessage(std::to_string(GetChartSelCount(lvCharts)) + " charts have been retained.",
                    msg::Information, "Charts Retained");
        return;
    }
    RetainSelectedCharts(lvCharts, false);
    ShowMessage(std::to_string(GetChartSelCount(lvCharts)) +
                    " new charts have been added to your list of retained charts.",
                msg::Information, "Charts Retained");
}

} // namespace zn
