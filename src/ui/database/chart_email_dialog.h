// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>

#include "ui/database/chart_email.h"
#include "ui/database/chart_email_model.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zn {

// "Email Charts": the e-mail options, shown before every mail of charts.
class EmailOptionsDialog : public QDialog {
  public:
    explicit EmailOptionsDialog(const EmailOptions& options, QWidget* parent = nullptr);
    EmailOptionsModel& Model() { return model_; }
    // OK was pressed: the working copy is to be kept.
    bool Accepted() const { return accepted_; }
    // Cancel was pressed: nothing is to be sent.
    bool Cancelled() const { return cancelled_; }

  private:
    void Refresh();

    EmailOptionsModel model_;
    bool accepted_ = false, cancelled_ = false;
    QCheckBox *chkAttach = nullptr, *chkEmailText = nullptr, *chkPrompt = nullptr;
    std::array<QCheckBox*, 2> chkEmailComments{}, chkEmailEvents{};
    QGroupBox* frameFormat = nullptr;
    std::array<QRadioButton*, 3> chkFormat{};
    QLabel* lblInfo = nullptr;
    QPushButton *btnOK = nullptr, *btnCancel = nullptr;
};

} // namespace zn
