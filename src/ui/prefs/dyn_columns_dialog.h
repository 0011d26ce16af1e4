// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include "ui/prefs/dyn_columns_model.h"

class QListWidget;
class QPushButton;

namespace zn {

// The dynamic report's column chooser ("Choose Columns"): a thin view of
// DynColumnsModel over the layout it is handed. A checked row is a shown
// column; Esc, Cancel and the close box leave the layout as it was.
class DynColumnsDialog : public QDialog {
  public:
    explicit DynColumnsDialog(DynamicColumnLayout& layout, QWidget* parent = nullptr);

    DynColumnsModel& Model() { return model_; }

    QListWidget* lstColumns = nullptr;
    QPushButton* btnUp = nullptr;
    QPushButton* btnDown = nullptr;
    QPushButton* btnShow = nullptr;
    QPushButton* btnHide = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void FromModel();
    void Run(void (DynColumnsModel::*command)());
    DynColumnsModel model_;
    bool syncing_ = false;
    bool done_ = false;
};

// Clears DialogCancelled, shows the chooser on `layout` modally and tells
// whether OK changed it.
bool RunDynColumnsDialog(DynamicColumnLayout& layout, QWidget* parent);

} // namespace zn
