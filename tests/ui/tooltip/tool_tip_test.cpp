// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <filesystem>

#include "../ui_pictures.h"
#include "ui/tooltip/tool_tip.h"
#include "ui/tooltip/tool_tip_model.h"

namespace zn {
namespace {

// Tests the tool tip first as a model without a window, then as a real widget that appears, hides
// and paints. The window tests put a tip on a label, and where showing matters they send the label
// enter and leave events instead of moving a pointer. Balloon windows are counted over the whole
// application, so a test compares the count with one taken beforehand and not with a fixed number.
int BalloonWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (qobject_cast<TipBalloon*>(w))
            ++n;
    return n;
}

TEST(ToolTipModel, StylesColoursAndTitleRules)
{
    ToolTipModel tip;
    EXPECT_EQ(tip.DelayTime(), 500);
    EXPECT_EQ(tip.VisibleTime(), 5000);
    // Create follows each SetStyle, and only style 1 gives a balloon. The last round leaves a live
    // tip of style 2 with icon 0, which the title checks below need.
    for (std::int32_t style : {0, 1, 2}) {
        tip.SetStyle(style);
        tip.Create();
        EXPECT_EQ(tip.Showing().Balloon, style == 1) << style;
    }
    // Colours 0: the system's colours stay.
    EXPECT_EQ(tip.Showing().BackColour, 0);
    EXPECT_EQ(tip.Showing().TextColour, 0);

    // A title written on a live tip with icon 0 is not shown until the next
    // Create; read back, it is what was written.
    tip.SetTitle("Transit");
    EXPECT_EQ(tip.Title(), "Transit");
    EXPECT_EQ(tip.Showing().Title, "");
    tip.Create();
    EXPECT_EQ(tip.Showing().Title, "Transit");
    // With an icon set, a new title shows at once, with no further Create.
    tip.SetIcon(tiWarning);
    tip.SetTitle("Eclipse");
    EXPECT_EQ(tip.Showing().Title, "Eclipse");
    EXPECT_EQ(tip.Showing().Icon, tiWarning);
    tip.SetTipText("line 1\r\nline 2");
    EXPECT_EQ(tip.Showing().Text, "line 1\r\nline 2");
    tip.Destroy();
    EXPECT_FALSE(tip.Live());
}

TEST(ToolTip, CreateReportsSuccessAndShowsAfterTheDelay)
{
    QLabel parent("Calendar day");
    parent.resize(200, 60);
    parent.show();
    CToolTip tip;
    tip.Model().SetStyle(kBalloonStyle);
    tip.Model().SetDelayTime(100);
    // Far longer than the wait of up to 2000 ms below, so the tip cannot time out before the leave
    // event is tested.
    tip.Model().SetVisibleTime(30000);
    tip.Model().SetTitle("New Moon");
    tip.Model().SetIcon(tiInformation);
    tip.Model().SetTipText("Sun conjunct Moon");
    tip.Model().SetBackColor(kNoteBackColour);
    ASSERT_TRUE(tip.Create(&parent));
    ASSERT_TRUE(tip.Window());
    // Create makes the window but leaves it hidden; the enter event starts the delay.
    EXPECT_FALSE(tip.Window()->isVisible());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&parent, &enter);
    // Waiting this way keeps the event loop running, without which the delay of 100 ms would never
    // end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tip.Window()->isVisible(); }, 2000));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&parent, &leave);
    // Checked without waiting, so the tip must hide while the leave event is being handled.
    EXPECT_FALSE(tip.Window()->isVisible());
    tip.Destroy();
    EXPECT_EQ(tip.Window(), nullptr);
}

TEST(ToolTip, OneNotePerHandleAndItsLook)
{
    QLabel panel("Current time");
    panel.resize(220, 40);
    panel.show();
    const int before = BalloonWindows();
    std::unique_ptr<CToolTip> note;
    CreateTooltipWindow(note, &panel, "Planetary hour", tiInformation,
                        "Hour of Venus\r\nNext: Mercury at 14:32", true);
    // The second call on the same handle must replace the first note, hence one window more than
    // before and not two.
    CreateTooltipWindow(note, &panel, "Planetary hour", tiInformation,
                        "Hour of Mercury\r\nNext: Moon at 15:31", true);
    EXPECT_EQ(BalloonWindows(), before + 1);
    ASSERT_TRUE(note && note->Window());
    const auto& shown = note->Window()->Content();
    EXPECT_TRUE(shown.Balloon);
    EXPECT_EQ(shown.VisibleTime, 30000);
    EXPECT_EQ(shown.Title, "Planetary hour");

    // Black text on pale yellow, each line on its own.
    TipBalloon* w = note->Window();
    w->resize(w->sizeHint());
    QImage picture(w->size(), QImage::Format_ARGB32_Premultiplied);
    // White differs from the note's pale yellow, so a spot the note leaves unpainted fails the
    // colour check below.
    picture.fill(Qt::white);
    w->render(&picture);
    ASSERT_TRUE(picture.save(QString::fromStdString(test::ArtifactPath("tool_tip_note.png"))));
    EXPECT_EQ(picture.pixelColor(w->width() / 2, w->height() - 4), QColor(247, 252, 203));
    EXPECT_GT(w->sizeHint().height(), 2 * w->fontMetrics().height());

    DestroyTooltipWindow(note);
    EXPECT_EQ(BalloonWindows(), before);
}

} // namespace
} // namespace zn
