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

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace zn {

int WheelAccumulator::Notches(int angleDelta)
{
    remainder += angleDelta;
    const int whole = remainder / 120; // towards zero, keeping the sign
    remainder -= whole * 120;
    return whole;
}

int WheelScrollValue(int value, int minimum, int maximum, int notches)
{
    const int next = value - 3 * notches;
    if (next <= minimum)
        return minimum;
    if (next >= maximum)
        return maximum;
    return next;
}

namespace {

class WheelHook : public QObject {
  public:
    WheelHook(QWidget& form, QScrollBar& bar) : form_(&form), bar_(&bar) {}
    QWidget* Form() const { return form_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel || !bar_ || !form_)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || (widget != form_ && !form_->isAncestorOf(widget)))
            return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int notches = wheel_.Notches(wheel->angleDelta().y());
        if (notches != 0)
            bar_->setValue(
                WheelScrollValue(bar_->value(), bar_->minimum(), bar_->maximum(), notches));
        return true;
    }

  private:
    QPointer<QWidget> form_;
    QPointer<QScrollBar> bar_;
    WheelAccumulator wheel_;
};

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
    delete g_hook.data();
    g_hook = nullptr;
}

QWidget* HookedWheelWindow()
{
    return g_hook ? g_hook->Form() : nullptr;
}

MinMaxSize MinMaxLimits(int minWidth, int minHeight, int maxWidth, int maxHeight, int screenWidth,
                        int screenHeight)
{
    return {minWidth, minHeight, maxWidth == 0 ? screenWidth : maxWidth,
            maxHeight == 0 ? screenHeight : maxHeight};
}

void ApplyMinMaxInfo(QWidget& form, int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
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

double TotalPhysicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long size = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? static_cast<double>(pages) * static_cast<double>(size) : 0;
}

double AvailableVirtualMemory()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return static_cast<double>(limit.rlim_cur);
    // Unlimited: the address space of a 64-bit process's user half (128 TiB).
    return 140737488355328.0;
}

void RunProcessAndWait(const ProcessRequest& request, bool wait)
{
    std::string error;
    if (wait)
        CurrentProcessRunner().RunAndWait(request, error);
    else
        CurrentProcessRunner().Start(request, {}, error);
}

} // namespace zn
