// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_menu_items.h"

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/file_open.h"
#include "core/messages/messages.h"
#include "platform/message_service.h"
#include "ui/main/main_menu_table.h"

namespace zn {

// Carries out small menu jobs through the window and chart interfaces, without touching a widget.
// Each job that concerns the current chart first asks GetChartIndex for its id; the caption is set
// even without a chart, while opening a saved chart then does nothing.
void ShowCurrentChartPointsItem(MainMenuItems& window, ChartMenuCommands& chart,
                                bool mainWindowActive)
{
    int id = 0;
    const bool hasChart = chart.GetChartIndex(id);
    window.SetItemText("SelectPointsCur", 0,
                       CurrentChartPointsCaption(mainWindowActive, hasChart, id));
}

void ShowPopupHiddenChartItems(MainMenuItems& window, bool visible)
{
    for (const std::string& control : PopupHiddenChartItems())
        window.SetItemVisible(control, 0, visible);
}

void OpenSavedCurrentChart(ChartMenuCommands& chart, const ShowSavedChartFunction& show)
{
    int id = 0;
    if (!chart.GetChartIndex(id))
        return;
    const CalcChartSlot& slot = ChartSlot(ChartSlotOfId(id));
    std::string file = slot.SavedFile;
    // Trailing blanks are cut, so a name made only of blanks counts as empty and the click is
    // ignored without a message. Only a recorded file that has gone is reported.
    while (!file.empty() && file.back() == ' ')
        file.pop_back();
    if (slot.Saved == 0 || file.empty() || slot.RecordNumber <= 0)
        return;
    if (!DataFileExists(file)) {
        ShowMessage("This chart no longer exists in its original location.", msg::Exclamation,
                    "Zenthra");
        return;
    }
    show(file, slot.RecordNumber);
}

} // namespace zn
