// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace zn {

// Reads and writes plain text on the application's clipboard, converting between UTF-8 strings and
// QString. Without a clipboard object, reading gives an empty string and writing does nothing.
std::string QtClipboard::Text()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().toStdString() : std::string();
}

void QtClipboard::SetText(const std::string& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
}

} // namespace zn
