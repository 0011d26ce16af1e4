// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <string>

#include "ui/common/user_input_simple_model.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zn {

// The small modal dialog that asks for one line of text: a prompt, a text box
// holding a proposed value, OK and Cancel. The caller sets the title and
// calls Run. The whole text is selected whenever the box gets the focus;
// Enter confirms, Escape or closing the window cancels.
class UserInputSimple : public QDialog {
    Q_OBJECT

  public:
    explicit UserInputSimple(QWidget* parent = nullptr);

    // Shows the dialog modally; true with the edited text when confirmed,
    // false with text unchanged when cancelled.
    bool Run(const std::string& prompt, std::string& text);

    QLineEdit* Text1 = nullptr;
    QLabel* PromptLabel = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    UserInputSimpleModel model_;
};

} // namespace zn
