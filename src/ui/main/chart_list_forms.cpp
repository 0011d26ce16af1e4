// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/chart_list_forms.h"

#include <QTreeWidget>

#include <algorithm>

namespace zn {

void CopyListViewRow(const QTreeWidget& source, QTreeWidget& destination, int columnCount, int row)
{
    const QTreeWidgetItem* from = source.topLevelItem(row);
    if (!from)
        return;
    auto* copy = new QTreeWidgetItem();
    for (int column = 0; column < columnCount; ++column)
        copy->setText(column, from->text(column));
    copy->setData(0, Qt::UserRole, from->data(0, Qt::UserRole));
    // Row 5 copied into a list of 2 rows goes to index 2, its end. Qt ignores an insert past the
    // count, so without the min the copy would never join the list.
    destination.insertTopLevelItem(std::min(row, destination.topLevelItemCount()), copy);
    copy->setSelected(false);
}

} // namespace zn
