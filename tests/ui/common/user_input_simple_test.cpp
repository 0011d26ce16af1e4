// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "ui/common/user_input_simple.h"

namespace zn {
namespace {

// Checks a one-line text prompt, first its rules on the model alone, then the dialog driven by
// real keys and clicks. Confirming writes the text back to the caller's string, even an empty one;
// cancelling in whatever way leaves that string untouched. The dialog tests go through RunWith,
// since Run blocks until the dialog ends.
TEST(UserInputSimpleModelTest, RulesWithoutAWindow)
{
    UserInputSimpleModel m;
    m.Begin("Prompt", "Proposed");
    std::string caller = "Proposed";
    m.Ok("Proposed");
    EXPECT_TRUE(m.Finish(caller));
    EXPECT_EQ(caller, "Proposed");

    m.Begin("Prompt", "Other");
    m.Cancel();
    caller = "Other";
    EXPECT_FALSE(m.Finish(caller));
    EXPECT_EQ(caller, "Other");

    m.Begin("Again", "Third"); // a new run starts with a clear flag
    EXPECT_FALSE(m.cancelled);
    m.Ok("");
    EXPECT_TRUE(m.Finish(caller));
    EXPECT_EQ(caller, "");
}

// Runs the dialog and, once it shows, plays the user's part.
bool RunWith(UserInputSimple& dialog, std::string& text, std::function<void()> user)
{
    // The timer is set before Run and fires once the dialog's event loop turns, so the user's part
    // plays while Run is waiting.
    QTimer::singleShot(0, &dialog, [&dialog, user] {
        if (!dialog.isVisible())
            return;
        user();
        // Ends a dialog the user's part left open; otherwise Run would not return and the test
        // would hang.
        if (dialog.isVisible())
            dialog.reject();
    });
    return dialog.Run("Enter the new page name (with no path or extension)", text);
}

TEST(UserInputSimpleTest, OkWithoutEditingReturnsTheProposedText)
{
    UserInputSimple dialog;
    std::string text = "New Category";
    EXPECT_TRUE(RunWith(dialog, text, [&] {
        EXPECT_EQ(dialog.Text1->selectedText(), QString("New Category"));
        EXPECT_EQ(dialog.PromptLabel->text(),
                  QString("Enter the new page name (with no path or extension)"));
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    }));
    EXPECT_EQ(text, "New Category");
}

TEST(UserInputSimpleTest, EscapeAfterEditingCancels)
{
    UserInputSimple dialog;
    std::string text = "Keep me";
    EXPECT_FALSE(RunWith(dialog, text, [&] {
        QTest::keyClicks(dialog.Text1, "typed");
        QTest::keyClick(dialog.Text1, Qt::Key_Escape);
    }));
    EXPECT_EQ(text, "Keep me");
}

TEST(UserInputSimpleTest, EnterConfirmsTheEditedTextEvenEmpty)
{
    UserInputSimple dialog;
    std::string text = "Old";
    EXPECT_TRUE(RunWith(dialog, text, [&] {
        QTest::keyClicks(dialog.Text1, "Fresh"); // replaces the selected text
        QTest::keyClick(dialog.Text1, Qt::Key_Return);
    }));
    EXPECT_EQ(text, "Fresh");

    // The same dialog runs again with the text the first run returned. Return confirmed above;
    // here the keypad's Enter does.
    EXPECT_TRUE(RunWith(dialog, text, [&] {
        EXPECT_EQ(dialog.Text1->text(), QString("Fresh")); // the new proposed text
        dialog.Text1->clear();
        QTest::keyClick(dialog.Text1, Qt::Key_Enter);
    }));
    EXPECT_EQ(text, "");
}

TEST(UserInputSimpleTest, ClosingByTheFrameCancels)
{
    UserInputSimple dialog;
    std::string text = "Proposed";
    EXPECT_FALSE(RunWith(dialog, text, [&] {
        dialog.Text1->setText("edited");
        dialog.close();
    }));
    EXPECT_EQ(text, "Proposed");

    // A cancelled run leaves no trace on the next one.
    EXPECT_TRUE(RunWith(dialog, text, [&] { dialog.OKButton->click(); }));
    EXPECT_EQ(text, "Proposed");
}

} // namespace
} // namespace zn
