// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/qt_message_sink.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

#include "core/messages/messages.h"
#include "support/case_names.h"
#include "ui/shell/splash_window.h"

namespace zn {
namespace {

// Checks how a message request becomes a Qt message box and how the user's answer gets back to the
// caller. The style and caption tests build a box and inspect it without waiting for an answer.
// The sink tests install QtMessageSink and call ShowMessage or ShowMessageBoxWithCheck, which
// block until the box closes. Each therefore arranges its answer first through WhenBoxShows, whose
// timer fires while the box is waiting.
struct StyleCase {
    const char* name;
    int style;
    std::vector<QMessageBox::StandardButton> buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const StyleCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageBoxStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(MessageBoxStyleTest, StyleGivesButtonsIconAndDefault)
{
    const StyleCase& c = GetParam();
    MessageRequest request;
    request.text = "Text";
    request.title = "Title";
    request.style = c.style;
    auto box = BuildMessageBox(request, nullptr);
    // The buttons are flags, so joining them allows one comparison that also fails on a button too
    // many.
    QMessageBox::StandardButtons expected;
    for (auto b : c.buttons)
        expected |= b;
    EXPECT_EQ(box->standardButtons(), expected);
    EXPECT_EQ(box->icon(), c.icon);
    EXPECT_EQ(box->defaultButton(), box->button(c.defaultButton));
    EXPECT_EQ(box->windowTitle(), "Title");
    EXPECT_EQ(box->checkBox(), nullptr);
}

using B = QMessageBox;
// Each style is a sum of button set, icon and default button. 292 is 256 + 32 + 4: the second
// button of Yes and No, with the question icon, so No. 547 is 512 + 32 + 3 and takes the third
// button, Cancel. The case names become test names and have to be unique.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxStyleTest,
    ::testing::Values(
        StyleCase{"Warning48", 48, {B::Ok}, B::Warning, B::Ok},
        StyleCase{"Stop16", 16, {B::Ok}, B::Critical, B::Ok},
        StyleCase{"Notice64", 64, {B::Ok}, B::Information, B::Ok},
        StyleCase{"Question33", 33, {B::Ok, B::Cancel}, B::Question, B::Ok},
        StyleCase{"Question35", 35, {B::Yes, B::No, B::Cancel}, B::Question, B::Yes},
        StyleCase{"YesNo36", 36, {B::Yes, B::No}, B::Question, B::Yes},
        StyleCase{"RetryCancel69", 69, {B::Retry, B::Cancel}, B::Information, B::Retry},
        StyleCase{
            "AbortRetryIgnore66", 66, {B::Abort, B::Retry, B::Ignore}, B::Information, B::Abort},
        StyleCase{"SecondDefault292", 292, {B::Yes, B::No}, B::Question, B::No},
        StyleCase{"ThirdDefault547", 547, {B::Yes, B::No, B::Cancel}, B::Question, B::Cancel},
        StyleCase{"PlainYesNoCancel3", 3, {B::Yes, B::No, B::Cancel}, B::NoIcon, B::Yes}),
    test::NameOfCase{});

TEST(MessageBoxCaptionsTest, OwnCaptionsReplaceByPosition)
{
    MessageRequest request;
    request.style = 1;
    // The first caption goes to OK. The empty second one leaves Cancel its standard text.
    request.captions = {"Go", ""};
    auto box = BuildMessageBox(request, nullptr);
    EXPECT_EQ(box->button(B::Ok)->text(), "Go");
    EXPECT_NE(box->button(B::Cancel)->text(), "");
}

// A short message under a long title: the box is wide enough for the title
// in the title bar's font, so that no window manager has to cut it.
TEST(MessageBoxCaptionsTest, TheBoxIsWideEnoughForItsTitle)
{
    MessageRequest request;
    request.style = 1;
    request.title = "Prenatal Chart Found for the Chart of the Current Moment";
    request.text = "OK?";
    auto box = BuildMessageBox(request, nullptr);
    // Showing the box lays it out, so its width is final when measured. Unlike exec, show doesn't
    // wait for an answer.
    box->show();
    const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
    EXPECT_GE(box->width(), titleFont.horizontalAdvance(box->windowTitle()) + 100) << box->width();
    box->hide();
}

// Runs `action` on the modal box once it is up, pressing its buttons as a user
// would; never leaves a blocking box behind.
void WhenBoxShows(std::function<void(QMessageBox*)> action)
{
    // The box isn't up yet when this is called, so the timer looks for it every 10 ms. The timer
    // has no parent and has to free itself.
    auto* timer = new QTimer;
    // Both captures are copies, because this function has returned long before the timer fires.
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before the action, which may process events and would otherwise let the timer
        // fire again. deleteLater is used because the timer is still sending its signal.
        timer->stop();
        timer->deleteLater();
        // A click hides the box, but the blocked call gets control back only after this handler
        // returns, so the box can still be asked whether it is visible.
        action(box);
        if (box->isVisible()) // a failed check above must not leave the box up
            box->done(0);
    });
    timer->start(10);
}

class QtSinkTest : public ::testing::Test {
  protected:
    void SetUp() override { InstallMessageSink(std::make_shared<QtMessageSink>()); }
    void TearDown() override { InstallMessageSink(nullptr); }
};

TEST_F(QtSinkTest, CheckBoxBoxReturnsYesAndTheTickedState)
{
    // Plays a command that has set the wait cursor. It must be gone while the box asks, and is not
    // put back afterwards.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool cursorCleared = false;
    QString text;
    WhenBoxShows([&](QMessageBox* box) {
        cursorCleared = QApplication::overrideCursor() == nullptr;
        text = box->text();
        // A failed assertion leaves only this lambda, after which WhenBoxShows closes the box and
        // the test can end.
        ASSERT_NE(box->checkBox(), nullptr);
        EXPECT_EQ(box->checkBox()->text(), "Don't show this warning again");
        EXPECT_EQ(box->standardButtons(), B::Yes | B::No | B::Cancel);
        EXPECT_EQ(box->icon(), B::Warning);
        box->checkBox()->setChecked(true);
        box->button(B::Yes)->click();
    });
    bool checked = false;
    // 51 is 48 + 3: the warning icon with Yes, No and Cancel. The three empty captions keep the
    // standard texts.
    int result = ShowMessageBoxWithCheck("Overwrite the file?", 51, "Warning", "", "", "",
                                         "Don't show this warning again", checked);
    EXPECT_EQ(result, msg::Yes);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(cursorCleared);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(text, "Overwrite the file?");
}

TEST_F(QtSinkTest, ShowMessageReturnsThePressedButtonAndEscapeIsCancel)
{
    WhenBoxShows([](QMessageBox* box) { box->button(B::No)->click(); });
    EXPECT_EQ(ShowMessage("Save changes?", 35, "Zenthra"), msg::No);

    WhenBoxShows([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(ShowMessage("Proceed?", 33, "Zenthra"), msg::Cancel);
}

TEST_F(QtSinkTest, OwnCaptionsShowOnTheButtons)
{
    QString okText;
    WhenBoxShows([&](QMessageBox* box) {
        okText = box->button(B::Ok)->text();
        box->button(B::Cancel)->click();
    });
    // Starts as true, so the false at the end proves that the call writes it even when the box has
    // no check box.
    bool checked = true;
    // Style 1 has two buttons, so the third caption has nowhere to go and is ignored.
    int result = ShowMessageBoxWithCheck("Pick", 1, "T", "&Continue", "", "dropped", "", checked);
    EXPECT_EQ(okText, "&Continue");
    EXPECT_EQ(result, msg::Cancel);
    EXPECT_FALSE(checked);
}

// The splash stays on top: a question shown under it could be neither seen
// nor answered, so it closes before the box appears.
TEST_F(QtSinkTest, TheSplashClosesBeforeAQuestion)
{
    Initial splash;
    splash.show();
    ASSERT_TRUE(splash.isVisible());
    // Starts as true, so the test also fails if the box never appeared.
    bool splashShownWithBox = true;
    WhenBoxShows([&](QMessageBox* box) {
        splashShownWithBox = splash.isVisible();
        box->button(B::Yes)->click();
    });
    EXPECT_EQ(ShowMessage("Retrieve them?", msg::YesNo | msg::Question, "Zenthra"), msg::Yes);
    EXPECT_FALSE(splashShownWithBox);

    // A splash waiting for its own OK button stays.
    Initial waiting;
    // The visible OK button is what sets this splash apart from the first one and keeps it open.
    waiting.OKButton->show();
    waiting.show();
    WhenBoxShows([](QMessageBox* box) { box->button(B::Ok)->click(); });
    ShowMessage("Note", msg::OKOnly, "Zenthra");
    EXPECT_TRUE(waiting.isVisible());
}

} // namespace
} // namespace zn
