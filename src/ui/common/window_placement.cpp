// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <string>

#include "core/files/settings_access.h"

namespace zn {

namespace {

QPointer<QWidget>& ProgramMainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

QRect FreeArea(const QWidget& window, const QWidget* owner)
{
    const QScreen* screen = OwnerScreen(window, owner);
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Keeps shown windows on their owner's screen.
class OnScreenKeeper final : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() &&
                (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
                KeepOnOwnerScreen(*widget);
        }
        return QObject::eventFilter(watched, event);
    }
};

// Whether the desktop settings hold where the window stood.
bool HasStoredPosition(std::string_view form)
{
    const std::string section = "Form " + std::string(form);
    const std::string file = DesktopSettingsFile();
    constexpr std::string_view kMissing = "\x01";
    return ReadIniString(section, "Left", kMissing, file) != kMissing ||
           ReadIniString(section, "Top", kMissing, file) != kMissing;
}

} // namespace

QScreen* OwnerScreen(const QWidget& window, const QWidget* owner)
{
    if (!owner && window.parentWidget())
        owner = window.parentWidget()->window();
    if (!owner && ProgramMainWindow() && ProgramMainWindow() != &window)
        owner = ProgramMainWindow();
    if (owner && owner != &window) {
        if (QScreen* at = QGuiApplication::screenAt(owner->frameGeometry().center()))
            return at;
        if (owner->screen())
            return owner->screen();
    }
    return QGuiApplication::primaryScreen();
}

void KeepOnOwnerScreen(QWidget& window, const QWidget* owner)
{
    if (!window.isWindow() ||
        (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    const QRect free = FreeArea(window, owner);
    const QRect inner = window.geometry();
    // Before the first show the frame is not known: the inner geometry
    // stands for it.
    const QRect frame = window.isVisible() ? window.frameGeometry() : inner;
    const int frameWidth = frame.width() - inner.width();
    const int frameHeight = frame.height() - inner.height();
    const int width =
        std::max(window.minimumWidth(), std::min(inner.width(), free.width() - frameWidth));
    const int height =
        std::max(window.minimumHeight(), std::min(inner.height(), free.height() - frameHeight));
    if (width != inner.width() || height != inner.height())
        window.resize(width, height);
    const int outerWidth = width + frameWidth;
    const int outerHeight = height + frameHeight;
    const int left =
        std::clamp(frame.left(), free.left(), std::max(free.left(), free.right() + 1 - outerWidth));
    const int top =
        std::clamp(frame.top(), free.top(), std::max(free.top(), free.bottom() + 1 - outerHeight));
    if (left != frame.left() || top != frame.top())
        window.move(left, top);
}

QSize OpeningSize(const QWidget& window, QSize wanted, const QWidget* owner)
{
    QSize size = wanted.isValid() && !wanted.isEmpty() ? wanted : window.size();
    size = size.expandedTo(window.minimumSizeHint()).expandedTo(window.minimumSize());
    const QRect free = FreeArea(window, owner);
    return size.boundedTo(free.size()).expandedTo(window.minimumSize());
}

void KeepWindowsOnScreen(QWidget* mainWindow)
{
    ProgramMainWindow() = mainWindow;
    static QPointer<OnScreenKeeper> keeper;
    if (!keeper && qApp) {
        keeper = new OnScreenKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
}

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

void RestoreWindowPlacement(QWidget& window, std::string_view form, int defaultState)
{
    const QRect free = FreeArea(window, nullptr);
    const QSize opening = OpeningSize(window);
    FormPlacement current;
    current.left = window.x() * kTwipsPerPixel;
    current.top = window.y() * kTwipsPerPixel;
    current.width = opening.width() * kTwipsPerPixel;
    current.height = opening.height() * kTwipsPerPixel;
    const int screens = static_cast<int>(QGuiApplication::screens().size());
    const FormPlacement placed =
        RestoreFormPlacement(form, {}, defaultState, current, true, free.width() * kTwipsPerPixel,
                             free.height() * kTwipsPerPixel, screens);
    if (placed.state == 1)
        return;
    QRect geometry(static_cast<int>(placed.left / kTwipsPerPixel),
                   static_cast<int>(placed.top / kTwipsPerPixel),
                   static_cast<int>(placed.width / kTwipsPerPixel),
                   static_cast<int>(placed.height / kTwipsPerPixel));
    // A centred position is counted within the owner's free area.
    if (!HasStoredPosition(form))
        geometry.moveTopLeft(geometry.topLeft() + free.topLeft());
    window.setGeometry(geometry);
    window.setWindowState(placed.state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
    KeepOnOwnerScreen(window);
}

} // namespace zn
