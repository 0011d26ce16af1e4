/*
 * Shows a message box through the current sink and returns its result, beeping first unless the
 * style is negative.
 */
#include "core/messages.h"

#include "platform/message_service.h"

namespace zn {

int ShowMessage(const std::string& text, int style, const std::string& title)
{
    MessageSink& sink = CurrentMessageSink();
    if (style >= 0)
        sink.Beep();
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.style = style;
    return sink.Show(request).result;
}

}  // namespace zn
