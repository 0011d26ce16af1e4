// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/form_services.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

namespace zn {

namespace {

// Gives the windows their wheel scrolling, size limits, display state, clipboard picture and key
// queries through Qt. Wheel scrolling rests on one shared g_hook, a filter on the whole
// application: it turns wheel deltas into notches and sets the scroll bar of the hooked form.
// HookMouseWheel removes the earlier hook first, so two never scroll at once. The other functions
// work straight on the widget they get or find by name.
class WheelHook : public QObject {
  public:
    WheelHook(QWidget& form, QScrollBar& bar) : form_(&form), bar_(&bar) {}
    QWidget* Form() const { return form_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Both pointers turn null when their widget is destroyed, and events then pass through
        // untouched.
        if (event->type() != QEvent::Wheel || !bar_ || !form_)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // isAncestorOf stops at window borders, so a separate dialog owned by the form keeps its
        // own wheel events.
        if (!widget || (widget != form_ && !form_->isAncestorOf(widget)))
            return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Three deltas of 50 make 150: the third gives one notch and leaves 30, and a bar at 10
        // moves to 7.
        const int notches = wheel_.Notches(wheel->angleDelta().y());
        if (notches != 0)
            bar_->setValue(
                WheelScrollValue(bar_->value(), bar_->minimum(), bar_->maximum(), notches));
        // A partial notch is consumed as well, or the widget under the mouse would scroll by
        // itself meanwhile.
        return true;
    }

  private:
    QPointer<QWidget> form_;
    QPointer<QScrollBar> bar_;
    WheelAccumulator wheel_;
};

// A QPointer, because the form owns the hook and may delete it; this then reads as null.
QPointer<WheelHook> g_hook;

} // namespace

void HookMouseWheel(QWidget& form, QScrollBar& repScroll)
{
    UnhookMouseWheel();
    g_hook = new WheelHook(form, repScroll);
    g_hook->setParent(&form); // goes with the window
    // Wheel events reach the widget under the mouse first: watch them all.
    qApp->installEventFilter(g_hook);
}

void UnhookMouseWheel()
{
    // Deleting the object also takes its filter off the application, and deleting null does
    // nothing.
    delete g_hook.data();
    g_hook = nullptr;
}

QWidget* HookedWheelWindow()
{
    return g_hook ? g_hook->Form() : nullptr;
}

void ApplyMinMaxInfo(QWidget& form, int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, Qt's own largest widget size stands in, so a maximum of 0 leaves the
    // window unlimited.
    const QSize size = screen ? screen->availableSize() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const MinMaxSize m =
        MinMaxLimits(minWidth, minHeight, maxWidth, maxHeight, size.width(), size.height());
    form.setMinimumSize(m.minWidth, m.minHeight);
    form.setMaximumSize(m.maxWidth, m.maxHeight);
}

bool IsFormLoaded(const std::string& name, bool unload)
{
    const QString wanted = QString::fromStdString(name);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != wanted)
            continue;
        if (unload) {
            w->close();
            // The widget is freed only once control is back in the event loop, so code still
            // running in it can finish.
            w->deleteLater();
        }
        return true;
    }
    return false;
}

void UnloadFormByName(const std::string& name)
{
    IsFormLoaded(name, true);
}

void ShowOrActivateForm(QWidget& form)
{
    if (form.isHidden()) {
        form.show();
        return;
    }
    if (form.isMinimized())
        form.showNormal();
    form.raise();
    form.activateWindow();
}

void SetFormTopmost(QWidget& form, bool on)
{
    // Changing a window flag hides the window and may move it, so place and visibility are noted
    // first and put back afterwards.
    const QRect place = form.geometry();
    const bool shown = form.isVisible();
    form.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    form.setGeometry(place);
    if (shown)
        form.show();
}

void SetFormTranslucent(QWidget& form, bool on)
{
    form.setWindowOpacity(on ? 192.0 / 255.0 : 1.0);
}

void CopyWindowToClipboard(QWidget& form)
{
    const QPixmap picture = form.grab();
    if (!picture.isNull())
        QGuiApplication::clipboard()->setPixmap(picture);
}

bool IsKeyDown(int virtualKey)
{
    // This asks the window system for the present state, not the one stored with the last event.
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    switch (virtualKey) {
    case 16:
        return m.testFlag(Qt::ShiftModifier);
    case 17:
        return m.testFlag(Qt::ControlModifier);
    case 18:
        return m.testFlag(Qt::AltModifier);
    default:
        return false;
    }
}

} // namespace zn
