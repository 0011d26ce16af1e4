// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/retained_chart_selection.h"

#include <cstddef>
#include <cstdint>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/calc_chart_slot.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "calc/chartlist/retained_charts.h"

namespace zn {

namespace {

// Walks the list rows from 1 upward and retains the chart of each selected one, taking its id from
// ChartListIds at the same index. A row outside that list gets id 0, which the loop skips before
// it asks the callback.
int RetainedChartIdOfRow(int row)
{
    return row >= 1 && static_cast<size_t>(row) < ChartListIds.size()
               ? ChartListIds[static_cast<size_t>(row)]
               : 0;
}

} // namespace

void RetainSelectedRows(int rows, const std::function<bool(int)>& selected, bool clearFirst)
{
    if (clearFirst)
        ClearRetainedChartsAndMarks();
    for (int row = 1; row <= rows; ++row) {
        const int id = RetainedChartIdOfRow(row);
        if (id <= 0 || !selected(row))
            continue;
        // With 3 charts retained, the next one is passed to RetainChart as 4, and the count is
        // then set to 4.
        const int next = RetainedChartCount + 1;
        const int slot = ChartSlotOfId(id);
        CurrentChartSlot = static_cast<std::int16_t>(slot);
        ChartSlot(slot).Retained = -1;
        RetainChart(slot, 0, next);
        RetainedChartCount = next;
    }
}

} // namespace zn
