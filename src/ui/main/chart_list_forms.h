#pragma once

#include <QWidget>

class QComboBox;
class QListWidget;
class QTreeWidget;

namespace zn {

// A window loaded without being shown whose chart list mirrors the user's
// chart list (the subsidiary, dynamic and multi-wheel entry windows and the
// chart page window); the entry windows themselves add their controls.
class ChartListForm : public QWidget {
  public:
    ChartListForm(const QString& name, QWidget* parent);
    QListWidget* ChartList = nullptr;
    QComboBox* cmbAltRadix = nullptr; // the dynamic entry window only
};

// Copies row `row` (0-based) of a chart list view into another list view at
// the same row, `columnCount` columns, unselected (the chart selection window
// copies the main list this way, with the main list's column count).
void CopyListViewRow(const QTreeWidget& source, QTreeWidget& destination, int columnCount, int row);

} // namespace zn
