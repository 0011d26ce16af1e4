// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

namespace zn {

// Text is UTF-8 std::string below the drawing and the windows, QString in
// Qt's hands: the two crossings.
inline QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

inline std::string S(const QString& text)
{
    return text.toStdString();
}

} // namespace zn
