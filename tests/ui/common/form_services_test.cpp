// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <memory>

#include "ui/common/form_services.h"

namespace zn {
namespace {

// Checks the helpers that windows share: wheel scrolling, size limits, finding and unloading a
// form by name, and questions to the system. The wheel is tested first as arithmetic on a value
// and then through a hook that links one window to one scroll bar. That hook is shared state, so
// the test follows it through replacement, explicit removal and the end of its window.
TEST(FormServicesTest, WheelNotchesScrollThreeLinesAndPartialNotchesAddUp)
{
    struct Case {
        std::vector<int> deltas;
        int start, expected;
    };
    // Bar 0..100; negative deltas are notches towards the user (down).
    for (const Case& c :
         {Case{{-120}, 50, 53}, Case{{120}, 50, 47}, Case{{-30, -30, -30, -30}, 50, 53},
          Case{{-30, -30, -30}, 50, 50}, Case{{-120}, 98, 100}, Case{{240}, 4, 0},
          Case{{-360}, 10, 19}, Case{{-90, 60, -90}, 50, 53}}) {
        // Keeps the part of a notch left over between deltas, even when the direction turns: -90,
        // +60 and -90 add up to -120, one notch, so 50 becomes 53.
        WheelAccumulator wheel;
        int value = c.start;
        for (int d : c.deltas)
            value = WheelScrollValue(value, 0, 100, wheel.Notches(d));
        EXPECT_EQ(value, c.expected) << c.start << " " << c.deltas.size();
    }
}

TEST(FormServicesTest, HookedWindowScrollsItsBarAndAnotherHookReplacesIt)
{
    auto report = std::make_unique<QWidget>();
    auto* bar = new QScrollBar(Qt::Vertical, report.get());
    bar->setRange(0, 100);
    bar->setValue(10);
    // Events are sent to this child, so the hook has to work for widgets inside the window too.
    auto* child = new QWidget(report.get());
    HookMouseWheel(*report, *bar);
    EXPECT_EQ(HookedWheelWindow(), report.get());
    auto send = [](QWidget* to, int delta) {
        QWheelEvent e(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(to, &e);
    };
    send(child, -120);
    EXPECT_EQ(bar->value(), 13);

    QWidget other;
    QScrollBar otherBar(Qt::Vertical, &other);
    // Only one window is hooked at a time, so this call releases the first one and its bar stays
    // at 13.
    HookMouseWheel(other, otherBar);
    send(child, -120);
    EXPECT_EQ(bar->value(), 13); // unhooked
    EXPECT_EQ(HookedWheelWindow(), &other);
    UnhookMouseWheel();
    EXPECT_EQ(HookedWheelWindow(), nullptr);

    HookMouseWheel(*report, *bar);
    report.reset(); // the hook goes with its window
    EXPECT_EQ(HookedWheelWindow(), nullptr);
}

TEST(FormServicesTest, MinMaxZeroMeansTheScreen)
{
    // The last two arguments are the screen size, which replaces a maximum of 0.
    const MinMaxSize m = MinMaxLimits(640, 480, 0, 0, 1920, 1080);
    EXPECT_EQ(m.minWidth, 640);
    EXPECT_EQ(m.minHeight, 480);
    EXPECT_EQ(m.maxWidth, 1920);
    EXPECT_EQ(m.maxHeight, 1080);
    const MinMaxSize fixed = MinMaxLimits(300, 325, 800, 600, 1920, 1080);
    EXPECT_EQ(fixed.maxWidth, 800);
    QWidget w;
    ApplyMinMaxInfo(w, 300, 325, 800, 0);
    EXPECT_EQ(w.minimumSize(), QSize(300, 325));
    EXPECT_EQ(w.maximumWidth(), 800);
    // The height limit comes from the real screen here, so no exact figure can be expected.
    EXPECT_GT(w.maximumHeight(), 0);
}

TEST(FormServicesTest, IsFormLoadedMatchesTheExactNameAndUnloads)
{
    auto* form = new QWidget;
    form->setObjectName("frmPreview");
    EXPECT_TRUE(IsFormLoaded("frmPreview", false));
    // Case counts and a trailing space is not trimmed.
    EXPECT_FALSE(IsFormLoaded("frmpreview", false));
    EXPECT_FALSE(IsFormLoaded("frmPreview ", false));
    QPointer<QWidget> watch(form);
    UnloadFormByName("frmPreview");
    // Carries out any deferred deletion now, as no event loop is running to do it. The QPointer
    // then turns null by itself.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_FALSE(IsFormLoaded("frmPreview", false));
}

TEST(FormServicesTest, SystemQuestionsAnswer)
{
    // The figures differ between machines, so only a low floor is checked.
    EXPECT_GT(TotalPhysicalMemory(), 1e6);
    EXPECT_GT(AvailableVirtualMemory(), 1e6);
    EXPECT_FALSE(IsKeyDown(99));
}

} // namespace
} // namespace zn
