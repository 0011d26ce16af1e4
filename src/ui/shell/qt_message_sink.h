// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/message_service.h"

class QMessageBox;
class QWidget;

namespace zn {

// The program's message box on Qt widgets: the numbered style picks the buttons
// (0 OK ... 5 Retry and Cancel), the icon (16 stop, 32 question, 48
// exclamation, 64 information) and the default button (256 second, 512
// third); the result is the button number 1 to 7. Own captions
// replace the standard ones position by position (an empty caption keeps the
// standard one); a check-box text adds a check box under the text. The box is
// owned by the active window, and a wait cursor is cleared before it shows.
class QtMessageSink : public MessageSink {
  public:
    MessageReply Show(const MessageRequest& request) override;
    void Beep() override;
};

// The box a request makes, not yet shown.
std::unique_ptr<QMessageBox> BuildMessageBox(const MessageRequest& request, QWidget* parent);

} // namespace zn
