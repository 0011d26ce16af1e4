// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

#include <vector>

namespace zn {

// Draws a list row's TAB-separated parts at fixed tab stops (pixels), as the
// selection windows' lists line up their columns.
class TabStopDelegate : public QStyledItemDelegate {
  public:
    TabStopDelegate(std::vector<int> stops, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    std::vector<int> stops_;
};

} // namespace zn
