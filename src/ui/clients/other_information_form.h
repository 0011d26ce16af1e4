// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace zn {

// A small entry form for taxes, rates, client categories and e-mail
// messages, each a numbered entry, in four groups on one area. It keeps no
// data: it neither loads nor stores what it shows. In display mode every
// entry is read-only and the buttons are hidden.
class frmOtherInformation : public QWidget {
  public:
    explicit frmOtherInformation(QWidget* parent = nullptr);

    bool displayMode = false;
    // Applies the mode to the controls; also runs on every activation.
    void SetDataEntry();
    void btnCancel_Click();
    // Stands beside the appointments manager (its top, its right edge).
    void PlaceBesideManager();

    QLineEdit* txbTaxID = nullptr;
    QLineEdit* txbTaxPercent = nullptr;
    QLineEdit* txbRateID = nullptr;
    QComboBox* cmbRateType = nullptr;
    QLineEdit* txbRate = nullptr;
    QComboBox* cmbTaxID = nullptr;
    QLineEdit* txbCategoryID = nullptr;
    QLineEdit* txbCategoryName = nullptr;
    QLineEdit* txbEmailID = nullptr;
    QTextEdit* rtbEmailText = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnOK = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
};

} // namespace zn
