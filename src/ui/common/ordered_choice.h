// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QSize>

#include "ui/common/ordered_choice_model.h"

class QCloseEvent;
class QListWidget;
class QPushButton;

namespace zn {

// The window of an ordered choice: the rows as a ticked list beside Move Up,
// Move Down, Show, Hide, OK and Cancel, titled "Choose Columns". Esc, Cancel
// and the close box leave the choice as it was. The derived window loads its
// model and then calls FromModel.
class OrderedChoiceDialog : public QDialog {
  public:
    QListWidget* lstColumns = nullptr;
    QPushButton* btnUp = nullptr;
    QPushButton* btnDown = nullptr;
    QPushButton* btnShow = nullptr;
    QPushButton* btnHide = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void reject() override;

  protected:
    // `model` is only used once the window is shown or FromModel runs, so a
    // derived window may hand over a member it constructs later.
    OrderedChoiceDialog(OrderedChoiceModel& model, const char* objectName, QSize size,
                        QWidget* parent);
    void closeEvent(QCloseEvent* event) override;
    void FromModel();

  private:
    void Run(void (OrderedChoiceModel::*command)());
    OrderedChoiceModel& model_;
    bool syncing_ = false;
    bool done_ = false;
};

} // namespace zn
