// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "core/files/settings_access.h"
#include "ui/common/window_placement_rules.h"

namespace zn {

namespace {

// Keeps top-level windows on the screen of the window that owns them, and saves and restores their
// placement. KeepWindowsOnScreen records the main window and installs an application-wide filter,
// which passes windows being shown to KeepOnOwnerScreen. OwnerScreen picks the screen that the
// other functions measure against. Qt geometry is gathered here, while the arithmetic and the
// conversion to twips are left to the placement rules. The main window is held in a QPointer, so
// it reads as null once destroyed.
QPointer<QWidget>& ProgramMainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

// With no screen at all, a fixed 1024 x 768 area stands in, so callers always have a rectangle to
// divide up.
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
            // Popups, tool tips and splash screens have other window types and stay where their
            // code puts them.
            if (widget->isWindow() &&
                (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
                KeepOnOwnerScreen(*widget);
        }
        return QObject::eventFilter(watched, event);
    }
};

PixelArea PixelAreaOf(const QRect& r)
{
    return {r.left(), r.top(), r.width(), r.height()};
}

} // namespace

QScreen* OwnerScreen(const QWidget& window, const QWidget* owner)
{
    // Owners are tried in order: the argument, the parent's top-level window, then the main
    // window. The main window is not taken as its own owner.
    if (!owner && window.parentWidget())
        owner = window.parentWidget()->window();
    if (!owner && ProgramMainWindow() && ProgramMainWindow() != &window)
        owner = ProgramMainWindow();
    if (owner && owner != &window) {
        // The centre of the owner's frame decides, so an owner lying across two screens counts for
        // the one under its middle.
        if (QScreen* at = QGuiApplication::screenAt(owner->frameGeometry().center()))
            return at;
        if (owner->screen())
            return owner->screen();
    }
    return QGuiApplication::primaryScreen();
}

void KeepOnOwnerScreen(QWidget& window, const QWidget* owner)
{
    // Child widgets have no screen position of their own, and moving a maximized, full-screen or
    // minimized window would disturb that state.
    if (!window.isWindow() ||
        (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    const QRect inner = window.geometry();
    // Before the first show the frame is not known: the inner geometry
    // stands for it.
    const QRect frame = window.isVisible() ? window.frameGeometry() : inner;
    const OnScreenPlace place =
        PlaceWithinArea(PixelAreaOf(FreeArea(window, owner)), PixelAreaOf(inner),
                        PixelAreaOf(frame), window.minimumWidth(), window.minimumHeight());
    // The size is set without the frame, while the move places the frame's corner; both are
    // skipped when nothing changes.
    if (place.width != inner.width() || place.height != inner.height())
        window.resize(place.width, place.height);
    if (place.left != frame.left() || place.top != frame.top())
        window.move(place.left, place.top);
}

QSize OpeningSize(const QWidget& window, QSize wanted, const QWidget* owner)
{
    QSize size = wanted.isValid() && !wanted.isEmpty() ? wanted : window.size();
    size = size.expandedTo(window.minimumSizeHint()).expandedTo(window.minimumSize());
    const QRect free = FreeArea(window, owner);
    // The least size is applied last, so it wins even where the screen is smaller.
    return size.boundedTo(free.size()).expandedTo(window.minimumSize());
}

void KeepWindowsOnScreen(QWidget* mainWindow)
{
    ProgramMainWindow() = mainWindow;
    static QPointer<OnScreenKeeper> keeper;
    // A later call replaces the main window but does not install a second filter.
    if (!keeper && qApp) {
        keeper = new OnScreenKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
}

void StoreWindowPlacement(const QWidget& window, std::string_view form)
{
    const int state = window.isMinimized() ? 1 : window.isMaximized() ? 2 : 0;
    // A maximized window's own geometry is the whole screen, so its normal geometry is saved
    // instead.
    const QRect normal = state == 0 ? window.geometry() : window.normalGeometry();
    const FormPlacement current = PlacementOfWindow(state, PixelAreaOf(normal));
    SaveFormPlacement(form, current, true);
}

void RestoreWindowPlacement(QWidget& window, std::string_view form, int defaultState)
{
    const QRect free = FreeArea(window, nullptr);
    const QSize opening = OpeningSize(window);
    // The present position and opening size, in twips, are what the restore starts from.
    const FormPlacement current =
        PlacementOfWindow(0, {window.x(), window.y(), opening.width(), opening.height()});
    const int screens = static_cast<int>(QGuiApplication::screens().size());
    const FormPlacement placed =
        RestoreFormPlacement(form, {}, defaultState, current, true, free.width() * kTwipsPerPixel,
                             free.height() * kTwipsPerPixel, screens);
    // Leaving here keeps the window's present geometry and state, so it does not open minimized.
    if (placed.state == 1)
        return;
    const PixelArea geometry =
        GeometryOfPlacement(placed, HasStoredWindowPosition(form), PixelAreaOf(free));
    window.setGeometry(geometry.left, geometry.top, geometry.width, geometry.height);
    window.setWindowState(placed.state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
    // The saved place may lie on a screen that is gone or smaller now.
    KeepOnOwnerScreen(window);
}

void RestoreWindowPlacementOnce(QWidget& window, std::string_view form, bool& placed)
{
    if (placed)
        return;
    placed = true;
    RestoreWindowPlacement(window, form);
}

} // namespace zn
