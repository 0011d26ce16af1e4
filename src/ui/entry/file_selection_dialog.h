// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/entry/file_selection_model.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace zn {

// The chart file selection list ("Select Files"): a thin view of
// FileSelectionModel, made fresh for each use and shown modally. Its place
// and size are kept in the window placements.
class FileSelectionDialog : public QDialog {
  public:
    explicit FileSelectionDialog(const std::string& chartsFolder, QWidget* parent = nullptr);

    FileSelectionModel& Model() { return model_; }

    QLabel* Label1 = nullptr;
    QTreeWidget* lvFiles = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // Esc and Cancel.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ToModel();
    void SavePlacement();
    FileSelectionModel model_;
};

} // namespace zn
