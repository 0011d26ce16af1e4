// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/qt_text_input.h"

#include <QApplication>

#include "ui/common/user_input.h"
#include "ui/shell/text_input_rules.h"

namespace zn {

// Asks one question in a modal dialog, with the purpose first mapped to one the dialog handles.
// That same mapped purpose decides where the answer is read from; a cancelled dialog leaves text
// unchanged.
bool QtTextInput::Ask(const TextInputRequest& request, std::string& text)
{
    UserInput dialog(QApplication::activeWindow());
    const std::int16_t purpose = TextInputDialogPurpose(request.purpose);
    if (!dialog.Run(TextInputCaption(request), request.prompt, request.proposed, purpose))
        return false;
    text = TextInputAnswer(purpose, dialog.Model().text);
    return true;
}

} // namespace zn
