// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/message_box_rules.h"

#include <algorithm>

#include "platform/message_service.h"

namespace zn {

// Turns a message box style number into the button results in left-to-right order, and picks the
// default and Escape answers from them. The functions keep no state; the list made first supplies
// the count and the contents the other two work on.
std::vector<int> MessageButtonsOf(int style)
{
    switch (msg::ButtonsOf(style)) {
    case msg::OKCancel:
        return {msg::OK, msg::Cancel};
    case msg::AbortRetryIgnore:
        return {msg::Abort, msg::Retry, msg::Ignore};
    case msg::YesNoCancel:
        return {msg::Yes, msg::No, msg::Cancel};
    case msg::YesNo:
        return {msg::Yes, msg::No};
    case msg::RetryCancel:
        return {msg::Retry, msg::Cancel};
    default:
        return {msg::OK};
    }
}

std::size_t DefaultButtonIndexOf(int style, std::size_t buttonCount)
{
    // The third-button bit is tested first, so it wins if both are set. A request for the third of
    // two buttons gives 2, which is past the end and falls back to 0.
    std::size_t which = (style & msg::DefaultButton3) ? 2 : (style & msg::DefaultButton2) ? 1 : 0;
    if (which >= buttonCount)
        which = 0;
    return which;
}

int EscapeResultOf(const std::vector<int>& buttons)
{
    if (std::find(buttons.begin(), buttons.end(), msg::Cancel) != buttons.end())
        return msg::Cancel;
    if (buttons.size() == 1)
        return buttons[0];
    return 0;
}

} // namespace zn
