// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

#include "ui/entry/chart_sel_model.h"

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace zn {

// The "Chart Selection" window (frmChartSel), shown modal by the chart page
// window (caller "A") and the report window (caller "B"); a thin widget over
// ChartSelModel. Its width is fixed; only its height changes.
class ChartSelWindow : public QDialog {
    Q_OBJECT
  public:
    // source: the main window's chart list, whose rows and columns it copies.
    ChartSelWindow(ChartSelHost* host, const QTreeWidget* source, QWidget* parent = nullptr);
    ~ChartSelWindow() override;

    ChartSelModel& Model() { return model_; }
    // Fills the list again and selects the row (-1 none) and shows it.
    void FillList(int row);
    // Selects the row of the chart id (none: nothing) and scrolls to it.
    void SelectChart(int chartId);

    QTreeWidget* lvCharts = nullptr;
    QCheckBox* chkAutoApply = nullptr;
    QCheckBox* chkTransparent = nullptr;
    QPushButton* btnSelect = nullptr;
    QPushButton* btnCancel = nullptr;

    // The edit menu's windows (the chart entry window, the comment editor),
    // set by the opener; unset: the items do nothing.
    std::function<void(int slot, bool copy)> editChart;
    std::function<void(int chartId)> editComments;
    // The life events editor ("Edit Chart &Events..."); unset: the item is
    // greyed.
    ChartSelModel::EventsEditor editEvents;

  protected:
    void done(int result) override;

  private:
    void ShowEditMenu(const QPoint& position);
    ChartSelModel model_;
    const QTreeWidget* source_;
};

} // namespace zn
