#pragma once

#include <QDialog>

#include "calc/chart/chart_selection.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace zn {

// The chart selection window of the searches that find several moments: the
// caller's text, one row per moment (its tab-separated fields in columns at
// the caller's tab stops), several rows selectable with Ctrl + mouse, OK and
// Cancel. A double click or Enter on a row runs OK; Esc runs Cancel.
class ChartSelectionDialog : public QDialog {
    Q_OBJECT

  public:
    explicit ChartSelectionDialog(QWidget* parent = nullptr);

    // Fills the window from the list (caption, label, rows, preselection).
    void Load(const ChartSelectionList& list);
    // The rows selected now, one flag per row.
    std::vector<bool> Selected() const;

    QLabel* LabelPrompt = nullptr;
    QLabel* LabelRet = nullptr;
    QTreeWidget* ReturnList = nullptr;
    QLabel* lblMultiSelect = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

// The window behind ChooseChartLines.
class QtChartSelection : public ChartSelection {
  public:
    bool ChooseCharts(ChartSelectionList& list) override;
};

} // namespace zn
