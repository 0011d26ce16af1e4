#pragma once

#include <string>

namespace zn {

// The one message box of the program. Style and result use the classic
// message-box values (see platform/message_service.h). Clears a wait cursor,
// beeps when sounds are on, shows the box modally through the installed sink
// and returns the button pressed.
int ShowMessage(const std::string& text, int style, const std::string& title);

}  // namespace zn
