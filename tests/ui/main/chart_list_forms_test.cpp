// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/chart_list_forms.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

namespace zn {
namespace {

// Row 0 of a three-column list is copied with a column count of 2: the first two texts and the id
// stored in column 0 arrive, the third text does not.
TEST(CopyListViewRowTest, CopiesTheCountedColumnsUnselected)
{
    QTreeWidget source, destination;
    source.setColumnCount(3);
    auto* item = new QTreeWidgetItem(QStringList{"Natal", "Ann Lee", "1 Jan 1990"});
    item->setData(0, Qt::UserRole, 7);
    source.addTopLevelItem(item);
    // An item can be selected only once it belongs to a tree, so this follows addTopLevelItem.
    item->setSelected(true);
    CopyListViewRow(source, destination, 2, 0);
    ASSERT_EQ(destination.topLevelItemCount(), 1);
    const QTreeWidgetItem* copy = destination.topLevelItem(0);
    EXPECT_EQ(copy->text(1), "Ann Lee");
    EXPECT_EQ(copy->text(2), "") << "columns beyond the count stay empty";
    EXPECT_EQ(copy->data(0, Qt::UserRole).toInt(), 7);
    EXPECT_FALSE(copy->isSelected());
}

} // namespace
} // namespace zn
