// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QWidget>

#include <string>
#include <vector>

namespace zn::test {

// Walks a window as assistive technology does, through Qt's accessibility
// interfaces, and lists every control it meets (a role a user acts on or
// reads) that has no name or no description, as "role object-name".
inline void CollectUnnamedControls(QAccessibleInterface* at, std::vector<std::string>& unnamed,
                                   int& controls)
{
    if (!at || !at->isValid())
        return;
    switch (at->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::Slider:
    case QAccessible::PageTabList:
    case QAccessible::ButtonMenu:
    case QAccessible::Grouping: {
        ++controls;
        if (at->text(QAccessible::Name).trimmed().isEmpty() ||
            at->text(QAccessible::Description).trimmed().isEmpty()) {
            QObject* object = at->object();
            unnamed.push_back(std::to_string(at->role()) + " " +
                              (object ? object->objectName().toStdString() : std::string("?")));
        }
        // The rows and cells of a list are its content, not controls.
        if (at->role() == QAccessible::List || at->role() == QAccessible::Tree ||
            at->role() == QAccessible::Table)
            return;
        break;
    }
    default:
        break;
    }
    for (int i = 0; i < at->childCount(); ++i)
        CollectUnnamedControls(at->child(i), unnamed, controls);
}

inline std::vector<std::string> UnnamedControls(QWidget* window, int& controls)
{
    std::vector<std::string> unnamed;
    controls = 0;
    CollectUnnamedControls(QAccessible::queryAccessibleInterface(window), unnamed, controls);
    return unnamed;
}

} // namespace zn::test
