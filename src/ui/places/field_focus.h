// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QFocusEvent>

namespace zn {

// Whether a focus-out only takes the focus to another window or a popup (a
// message box, a drop-down list): the box is not left, and checking it then
// would stack message on message.
inline bool LeavesForAnotherWindow(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace zn
