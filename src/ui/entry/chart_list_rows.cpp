// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/chart_list_rows.h"

#include "calc/chartlist/chart_list_management.h"

namespace zn {

// Searches the chart ids from row 1, bounded by both the count and the table's size; the first
// match wins.
int ChartListRowOfId(int chartId)
{
    for (int row = 1; row <= ChartListCount && row < static_cast<int>(ChartListIds.size()); ++row)
        if (ChartListIds[static_cast<size_t>(row)] == chartId)
            return row;
    return 0;
}

} // namespace zn
