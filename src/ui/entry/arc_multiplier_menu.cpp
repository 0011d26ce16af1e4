// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/arc_multiplier_menu.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>

namespace zn {

// Pops up six checkable arc rates under the button and hands the picked row, 0 to 5, to the
// callback; a current value outside that range ticks none.
void ShowArcMultiplierMenu(QPushButton& button, int current, const std::function<void(int)>& chosen)
{
    static const char* const kItems[] = {
        "x1 (Normal)",        "x2 (Double Arc)",           "x0.5 (Half Arc)",
        "x-1 (Negative Arc)", "x-2 (Negative Double Arc)", "x-0.5 (Negative Half Arc)"};
    QMenu menu("Multiplier", &button);
    for (int i = 0; i < 6; ++i) {
        QAction* action = menu.addAction(kItems[i]);
        action->setCheckable(true);
        action->setChecked(i == current);
        // Holding chosen by reference works because exec blocks and the menu dies with this call.
        // Picking "x0.5 (Half Arc)" calls chosen(2).
        QObject::connect(action, &QAction::triggered, &menu, [&chosen, i] { chosen(i); });
    }
    // An offscreen run has no one to pick from a popup.
    if (!QApplication::platformName().startsWith("offscreen"))
        menu.exec(button.mapToGlobal(QPoint(0, button.height() - 1)));
}

} // namespace zn
