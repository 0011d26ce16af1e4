// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include "ui/database/unsaved_charts_model.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace zn {

// "Unsaved Charts": shown when the main window closes while charts that were
// never saved are listed. Save writes the selected ones into the target
// file; Discard All / Exit lets the program close; Cancel keeps it open.
class UnsavedChartsDialog : public QDialog {
  public:
    explicit UnsavedChartsDialog(QWidget* parent = nullptr);
    UnsavedChartsModel& Model() { return model_; }
    // True when the user cancelled the closing of the program.
    bool Cancelled() const { return cancelled_; }
    void ShowModel();

  private:
    std::vector<int> SelectedRows() const;
    void UpdateSaveCaptions();

    UnsavedChartsModel model_;
    bool cancelled_ = false;
    QTreeWidget* ListView1 = nullptr;
    QGroupBox* FrameSave = nullptr;
    QLabel* lblFile = nullptr;
    QPushButton *btnSave = nullptr, *btnFile = nullptr, *btnDiscardAll = nullptr,
                *btnCancel = nullptr;
};

// The main window's close hook: true cancels the close.
bool UnsavedChartsCancelCloseDialog(QWidget* parent);

} // namespace zn
