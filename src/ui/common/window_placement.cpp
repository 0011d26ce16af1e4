// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/files/settings_access.h"

namespace zn {

void StoreWindowPlacement(const QWidget& window, std::string_view form)
{
    FormPlacement current;
    current.state = window.isMinimized() ? 1 : window.isMaximized() ? 2 : 0;
    const QRect normal = current.state == 0 ? window.geometry() : window.normalGeometry();
    current.left = normal.x() * kTwipsPerPixel;
    current.top = normal.y() * kTwipsPerPixel;
    current.width = normal.width() * kTwipsPerPixel;
    current.height = normal.height() * kTwipsPerPixel;
    SaveFormPlacement(form, current, true);
}

void RestoreWindowPlacement(QWidget& window, std::string_view form)
{
    FormPlacement current;
    current.left = window.x() * kTwipsPerPixel;
    current.top = window.y() * kTwipsPerPixel;
    current.width = window.width() * kTwipsPerPixel;
    current.height = window.height() * kTwipsPerPixel;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
    const FormPlacement placed = RestoreFormPlacement(
        form, {}, 2, current, true, screenSize.width() * kTwipsPerPixel,
        screenSize.height() * kTwipsPerPixel, static_cast<int>(QGuiApplication::screens().size()));
    if (placed.state == 1)
        return;
    window.setGeometry(static_cast<int>(placed.left / kTwipsPerPixel),
                       static_cast<int>(placed.top / kTwipsPerPixel),
                       static_cast<int>(placed.width / kTwipsPerPixel),
                       static_cast<int>(placed.height / kTwipsPerPixel));
    window.setWindowState(placed.state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

} // namespace zn
