#include "ui/shell/qt_text_input.h"

#include <QApplication>

#include "ui/common/user_input_simple.h"

namespace zn {

bool QtTextInput::Ask(const TextInputRequest& request, std::string& text)
{
    UserInputSimple dialog(QApplication::activeWindow());
    if (!request.title.empty())
        dialog.setWindowTitle(QString::fromStdString(request.title));
    text = request.proposed;
    return dialog.Run(request.prompt, text);
}

} // namespace zn
