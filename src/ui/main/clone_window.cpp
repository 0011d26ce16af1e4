/*
 * Paints the chart preview held by a clone request in a small window of its own that can float
 * above the others. The constructor restores the placement kept under the request's placement
 * name, and closing saves it under that name again, so both sides must use the same units, twips.
 * Painting takes its content from the request alone.
 */
#include "ui/main/clone_window.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "core/files/settings_access.h"
#include "ui/main/chart_preview.h"

namespace zn {

CloneWindow::CloneWindow(const CloneRequest& request) : request_(request)
{
    // Closing deletes the window, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromStdString(request.caption));
    setWindowTitle(QString::fromStdString(request.caption));
    chkOnTop = new QCheckBox("Always on top", this);
    chkOnTop->setObjectName("chkOnTop");
    chkOnTop->move(6, 4);
    chkOnTop->setChecked(true);
    // The box was checked before its signal was connected, so the flag has to be set here by hand.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    connect(chkOnTop, &QCheckBox::toggled, this, [this](bool on) {
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        // Qt hides a window when its flags change, so it must be shown again.
        show();
    });
    resize(360, 390);
    FormPlacement current{0, x() * kTwipsPerPixel, y() * kTwipsPerPixel, width() * kTwipsPerPixel,
                          height() * kTwipsPerPixel};
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    const FormPlacement placed = RestoreFormPlacement(
        request.placementName, {}, 0, current, true, size.width() * kTwipsPerPixel,
        size.height() * kTwipsPerPixel, static_cast<int>(QGuiApplication::screens().size()));
    setGeometry(static_cast<int>(placed.left / kTwipsPerPixel),
                static_cast<int>(placed.top / kTwipsPerPixel),
                static_cast<int>(placed.width / kTwipsPerPixel),
                static_cast<int>(placed.height / kTwipsPerPixel));
}

QRectF CloneWindow::PreviewArea() const
{
    // The top 28 pixels stay free for the check box: a 360 by 390 window leaves 352 by 358.
    return QRectF(4, 28, width() - 8, height() - 32);
}

void CloneWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (request_.hasChart)
        DrawChartPreview(painter, PreviewArea(), request_.chart.preview);
    else
        painter.fillRect(PreviewArea(), Qt::white);
}

void CloneWindow::closeEvent(QCloseEvent* event)
{
    // geometry() leaves out the window frame, matching setGeometry in the constructor; frame
    // coordinates would shift the window at each reopening.
    FormPlacement current{0, geometry().x() * kTwipsPerPixel, geometry().y() * kTwipsPerPixel,
                          width() * kTwipsPerPixel, height() * kTwipsPerPixel};
    SaveFormPlacement(request_.placementName, current, true);
    QWidget::closeEvent(event);
}

} // namespace zn
