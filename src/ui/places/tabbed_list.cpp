// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/tabbed_list.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>

namespace zn {

// Shows TAB-separated texts as the columns of a flat tree, one top-level item per row.
// SetListTabStops gives the columns their starting widths and AddRow widens them where a text
// needs more. The item data and the unsplit text are stored with the first column, so both can be
// read back without joining the columns again.
TabbedList::TabbedList(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TabbedList::SetListTabStops(std::span<const int> stops)
{
    // Stops are positions, widths are the differences between them. With an average character
    // width of 8 the unit is 2 pixels, so stops 150 and 200 give columns of 300 and 100 pixels.
    // The text after the last stop needs the one extra column.
    const double unit = fontMetrics().averageCharWidth() / 4.0;
    setColumnCount(static_cast<int>(stops.size()) + 1);
    int previous = 0;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        setColumnWidth(static_cast<int>(i), static_cast<int>((stops[i] - previous) * unit));
        previous = stops[i];
    }
}

void TabbedList::AddRow(const std::string& text, int itemData)
{
    auto* item = new QTreeWidgetItem(this);
    const QStringList columns = QString::fromStdString(text).split('\t');
    for (int i = 0; i < columns.size(); ++i) {
        if (i >= columnCount())
            setColumnCount(i + 1);
        item->setText(i, columns[i]);
        // A text longer than its column pushes the next columns on, as text
        // runs past a tab stop.
        const int wanted = fontMetrics().horizontalAdvance(columns[i]) + 12;
        // The last column is left alone because nothing follows it that could be overrun.
        if (i + 1 < columnCount() && wanted > columnWidth(i))
            setColumnWidth(i, wanted);
    }
    item->setData(0, Qt::UserRole, itemData);
    item->setData(0, Qt::UserRole + 1, QString::fromStdString(text));
}

int TabbedList::ItemData(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

std::string TabbedList::RowText(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, Qt::UserRole + 1).toString().toStdString() : std::string();
}

int TabbedList::CurrentRow() const
{
    QTreeWidgetItem* item = currentItem();
    return item ? indexOfTopLevelItem(item) : -1;
}

void TabbedList::SetCurrentRow(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    // A row outside the list yields a null item, which leaves the list without a current row.
    setCurrentItem(item);
    if (item)
        item->setSelected(true);
}

void TabbedList::SetTopRow(int row)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        scrollToItem(item, QAbstractItemView::PositionAtTop);
}

} // namespace zn
