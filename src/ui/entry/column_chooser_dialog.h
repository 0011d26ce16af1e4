// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/entry/column_chooser_model.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace zn {

// The list column chooser window ("Choose Columns"): a thin view of
// ColumnChooserModel, made fresh for each use and shown modally. A marked
// (checked) item is a shown column.
class ColumnChooserDialog : public QDialog {
  public:
    explicit ColumnChooserDialog(QWidget* parent = nullptr);

    ColumnChooserModel& Model() { return model_; }

    QListWidget* lstColumns = nullptr;
    QPushButton* btnUp = nullptr;
    QPushButton* btnDown = nullptr;
    QPushButton* btnShow = nullptr;
    QPushButton* btnHide = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // Esc and Cancel.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void FromModel();
    void Run(void (ColumnChooserModel::*command)());
    ColumnChooserModel model_;
    bool syncing_ = false;
};

} // namespace zn
