// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/qt_text_input.h"

#include <QApplication>

#include "ui/common/user_input.h"

namespace zn {

bool QtTextInput::Ask(const TextInputRequest& request, std::string& text)
{
    UserInput dialog(QApplication::activeWindow());
    const std::string caption = request.title.empty() ? "User Input" : request.title;
    const std::int16_t purpose = request.purpose == kInputSearch ? kInputSearch : kInputText;
    if (!dialog.Run(caption, request.prompt, request.proposed, purpose))
        return false;
    text = UserInputResult;
    return true;
}

} // namespace zn
