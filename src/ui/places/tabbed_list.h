// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QTreeWidget>

#include <span>
#include <string>

namespace zn {

// A list whose rows are texts with TAB-separated columns, the columns
// starting at tab stops given in dialog units (a quarter of the font's
// average character width each). Each row keeps its item data.
class TabbedList : public QTreeWidget {
  public:
    explicit TabbedList(QWidget* parent = nullptr);
    void SetListTabStops(std::span<const int> stops);
    void AddRow(const std::string& text, int itemData);
    int ItemData(int row) const;
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // Scrolls so that row is the first visible one.
    void SetTopRow(int row);
    std::string RowText(int row) const;
};

} // namespace zn
