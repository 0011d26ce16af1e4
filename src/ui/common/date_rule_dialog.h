// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "calc/dynamic/dynamic_setups.h"
#include "ui/common/date_rule_dialog_model.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zn {

// "Report Start Date": edits the rule in DateRuleExchange, previewing a
// chart-relative rule against RulePreviewDate. OK writes the edited rule back
// into DateRuleExchange; Cancel, Escape and the close box leave it untouched.
class DateRuleDialog : public QDialog {
    Q_OBJECT
  public:
    explicit DateRuleDialog(QWidget* parent = nullptr, DateRuleEditor::Clock now = nullptr);

    DateRuleEditor& Editor() { return editor_; }

    std::array<QRadioButton*, 3> optDate{};
    QLineEdit* txtDate = nullptr;
    QCheckBox* chkBack = nullptr;
    QComboBox* cmbPeriod = nullptr;
    QCheckBox* chkAdjust = nullptr;
    QSpinBox* txtAdjust = nullptr; // the amount with its up-down
    QComboBox* cmbAdjust = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnQuit = nullptr;

    void accept() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Show();
    void Apply(const std::function<void()>& edit);

    DateRuleEditor editor_;
    bool filling_ = false;
};

// The dialog on `rule`, previewed against `preview`: the rule goes through
// DateRuleExchange both ways. True when the user chose OK.
bool EditDateRule(DateRule& rule, const DateTimeRecord& preview, QWidget* parent);

} // namespace zn
