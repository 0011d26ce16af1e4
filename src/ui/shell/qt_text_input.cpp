// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/qt_text_input.h"

#include <QApplication>

#include "ui/common/user_input.h"

namespace zn {

bool QtTextInput::Ask(const TextInputRequest& request, std::string& text)
{
    UserInput dialog(QApplication::activeWindow());
    const std::string caption = request.title.empty() ? "User Input" : request.title;
    // The page margins have their own caller; any other purpose the dialog
    // knows reads, rewrites and remembers its value as it asks.
    std::int16_t purpose = kInputText;
    switch (request.purpose) {
    case kInputSearch:
    case kInputProgRate:
    case kInputDirRate:
    case kInputDirArc:
    case kInputLongBase:
    case kInputMidpointOrb:
        purpose = request.purpose;
        break;
    default:
        break;
    }
    if (!dialog.Run(caption, request.prompt, request.proposed, purpose))
        return false;
    // A value comes back as the dialog last wrote it, in the program's form.
    text = purpose == kInputText || purpose == kInputSearch ? UserInputResult : dialog.Model().text;
    return true;
}

} // namespace zn
