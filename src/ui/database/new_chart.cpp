#include "ui/database/new_chart.h"

#include <cstdint>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/settings/calc_settings.h"
#include "core/shell/chart_command_state.h"
#include "ui/common/retained_chart_slots.h"
#include "ui/database/chart_saving.h"

namespace zn {

void KeepNewChart(int slot, int listFlag, bool replaceInFile)
{
    if (slot < 1)
        return;
    CurrentChartSlot = static_cast<std::int16_t>(slot);
    std::int16_t askForFile = 0;
    if (replaceInFile) {
        std::int16_t replace = -1;
        SaveChart(askForFile, replace);
        return;
    }
    if (!ChartSlot(slot).Saved && CalcOptions().autoSave) {
        std::int16_t replace = 0;
        SaveChart(askForFile, replace);
    }
    EnableChartMenuItems(true, false);
    RetainChart(slot, 1, 1);
    int listed = slot;
    AddChartToList(listed, false, listFlag == 0, false);
}

} // namespace zn
