// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <string>

#include "ui/common/user_input_model.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zn {

// The modal value input dialog: a prompt, a combo box holding the text with
// the recent values of the purpose, OK and Cancel. The caller sets the
// caption, prompt, starting text and purpose (Run), then reads
// UserInputResult or the stored value. Escape, Cancel and closing by the
// frame all cancel; Enter and OK do nothing while the text cannot be read.
class UserInput : public QDialog {
    Q_OBJECT

  public:
    explicit UserInput(QWidget* parent = nullptr);

    // Shows the dialog modally; true when it closed by OK.
    bool Run(const std::string& caption, const std::string& prompt, const std::string& text,
             std::int16_t purpose);

    QLabel* Prompt = nullptr;
    QComboBox* cmbUserText = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    const UserInputModel& Model() const { return model_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

  private:
    void ShowModel();
    // The box's text in the program's form, and the program's text as the
    // box shows it: numbers follow the user's decimal mark in the purposes
    // that read numbers; names and search texts stay as typed.
    std::string Typed(const QString& text) const;
    QString Shown(const std::string& text) const;
    // Takes the box's text into the model; false, after the message, for a
    // number written with thousands separators.
    bool TakeTypedText();
    void cmbUserText_LostFocus();
    void OKButton_Click();

    UserInputModel model_;
    bool closing_ = false;
};

// Asks through the dialog over the active window: caption, prompt, starting
// text and purpose. The answer is in UserInputResult (empty: cancelled).
void AskUserInput(const std::string& caption, const std::string& prompt, const std::string& text,
                  std::int16_t purpose);

} // namespace zn
