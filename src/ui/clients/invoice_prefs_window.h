// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>

#include "data/clients/invoice_settings.h"
#include "ui/clients/invoice_prefs_model.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zn {

// The receipt settings window ("Receipt Settings"): the rate, the tax rate,
// the currency and the texts of the receipts, and whom a receipt is made
// out to; a thin view of InvoicePrefsModel. It exists once
// (InvoicePrefsWindow()).
class frmInvoicePrefs : public QWidget {
  public:
    explicit frmInvoicePrefs(QWidget* parent = nullptr);
    ~frmInvoicePrefs() override;

    // The program's one receipt settings object.
    InvoiceSettingsClass& Settings() { return zn::Settings(); }
    InvoicePrefsModel& Model() { return model_; }

    void LoadFields();
    void btnSave_Click();
    void btnCancel_Click();

    std::array<QLineEdit*, kInvoicePrefsBoxCount> txtBox{};
    std::array<QRadioButton*, kInvoiceNameOptionCount> optName{};
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Build();
    void SetChanged(bool value);

    InvoicePrefsModel model_;
    bool filling_ = false;
    bool placed_ = false;
};

frmInvoicePrefs& InvoicePrefsWindow();

} // namespace zn
