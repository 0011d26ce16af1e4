// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include <QDialog>

#include "ui/views/int_print_model.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace zn {

// "Select Text for Report": the text categories of the full interpretations
// report and the partners' genders; View writes the report whole and opens
// it in the word processor, Export writes it as plain text to a file the
// user names. The categories are stored ("TextCats") on every way out but
// an old view report that cannot be replaced.
class IntPrintDialog : public QDialog {
  public:
    // For chart slot1 (and slot2 in synastry; 0 none), general mode off.
    IntPrintDialog(QWidget* parent, bool view, int slot1, int slot2);

    const IntPrintModel& model() const { return model_; }

  private:
    void ModelToWidgets();
    void OkButton_Click();

    IntPrintModel model_;
    int slot1_ = 0;
    std::array<QCheckBox*, kInterpReportSections> checkCat_{};
    std::array<QGroupBox*, 2> frmGender_{};
    std::array<std::array<QRadioButton*, 2>, 2> optGender_{};
    QPushButton* okButton_ = nullptr;
};

} // namespace zn
