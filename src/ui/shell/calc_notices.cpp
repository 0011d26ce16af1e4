// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/calc_notices.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QVariant>

namespace zn {

// Hooks the due notices to the moment the main thread's event dispatcher is about to wait. It does
// nothing without an application or dispatcher, so it must be called after both exist.
void WatchCalcNotices()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(app->thread());
    if (!dispatcher)
        return;
    // One connection per application, however often the services are installed.
    if (app->property("znCalcNotices").toBool())
        return;
    // Kept on the application object, so the mark goes when the application does.
    app->setProperty("znCalcNotices", true);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, app,
                     [] { ShowDueCalcNotices(); });
}

} // namespace zn
