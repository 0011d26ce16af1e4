// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include "ui/views/superimpose_model.h"

// Declares the dialog that edits the superimposition settings through a SuperimposeModel, which it
// holds by value beside the widgets showing it.
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

namespace zn {

// frmSuper: the superimposition settings, changed as the user clicks.
class SuperimposeDialog : public QDialog {
    Q_OBJECT
  public:
    explicit SuperimposeDialog(QWidget* parent = nullptr);
    const SuperimposeModel& Model() const { return model_; }
    // The constructor fills these pointers; the widgets belong to Qt's parent tree and are not
    // deleted here.
    QButtonGroup* optSuper = nullptr;
    QComboBox* cmbPoint = nullptr;
    QComboBox* cmbPoint2 = nullptr;
    QCheckBox* chkSuper = nullptr;
    QCheckBox* chkRadix = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

  private:
    void ShowEnabling();
    SuperimposeModel model_;
};

} // namespace zn
