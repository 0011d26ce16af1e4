// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/retained_chart_commands.h"

#include <QTreeWidget>

#include "ui/main/retained_chart_selection.h"

namespace zn {

// Feeds the chart list widget to the row-based retain routine: the item count bounds the rows, and
// a callback reads each row's selection from the widget as the routine reaches it.
int GetChartSelCount(const QTreeWidget& lvCharts)
{
    return static_cast<int>(lvCharts.selectedItems().size());
}

bool ChartItemIsSelected(const QTreeWidget& lvCharts, int row)
{
    // Rows count from 1, Qt's items from 0; a row outside the list gives null and reads as not
    // selected.
    const QTreeWidgetItem* item = lvCharts.topLevelItem(row - 1);
    return item && item->isSelected();
}

void RetainSelectedCharts(const QTreeWidget& lvCharts, bool clearFirst)
{
    RetainSelectedRows(
        lvCharts.topLevelItemCount(),
        [&lvCharts](int row) { return ChartItemIsSelected(lvCharts, row); }, clearFirst);
}

} // namespace zn
