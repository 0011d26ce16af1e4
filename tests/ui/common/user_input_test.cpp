// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "../number_locale.h"
#include "../ui_pictures.h"
#include "core/files/settings_access.h"
#include "core/settings/program_settings.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/test_env.h"
#include "ui/common/user_input.h"

namespace zn {
namespace {

// Runs the general input dialog for its different purposes and checks what each one stores. Run
// blocks, so RunWith plays the user's part from a timer and closes a dialog that is still open. A
// search hands its text back in the global UserInputResult, while the number purposes write to
// ProgramSettings and to lists of recent values in the settings file. Because these are shared by
// the whole program, each test starts from a reset state with a settings file in a temporary
// folder.
class UserInputTest : public testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        MainSettingsFile = test::MakeTempFolder("settings") + "Zenthra9.ini";
    }
    void TearDown() override { test::ResetProgramState(); }

    // Runs the dialog and, once it shows, plays the user's part; a dialog
    // still open afterwards is closed by its frame.
    bool RunWith(std::int16_t purpose, const std::string& text, std::function<void()> user)
    {
        // Set before Run, the timer fires once the dialog's event loop turns, while Run is still
        // waiting.
        QTimer::singleShot(0, &dialog, [this, user] {
            if (!dialog.isVisible())
                return;
            user();
            // Keeps a failed check in the user's part from leaving Run waiting forever, and serves
            // as the frame's close button for tests that leave the dialog open.
            if (dialog.isVisible())
                dialog.close();
        });
        return dialog.Run("Caption", "Prompt", text, purpose);
    }
    void Type(const QString& text)
    {
        // The box may already show a proposed text; selecting it lets the keys replace it instead
        // of adding to it.
        dialog.cmbUserText->lineEdit()->selectAll();
        QTest::keyClicks(dialog.cmbUserText->lineEdit(), text);
    }

    // Declared before the dialog, so it is in place when the dialog is built and still there when
    // the dialog is destroyed.
    ScopedRecordingMessages messages;
    UserInput dialog;
};

TEST_F(UserInputTest, EscapeCancelAndFrameCloseGiveAnEmptyResultForEveryPurpose)
{
    for (std::int16_t purpose : {0, 1, 3, 4, 5, 6, 7, 8}) {
        for (int way = 0; way < 3; ++way) {
            // A marker set anew for each run, so an empty result proves that this run cleared it.
            UserInputResult = "before";
            const double rate = ProgramSettings.UserProgRate;
            EXPECT_FALSE(RunWith(purpose, "5",
                                 [&] {
                                     if (way == 0)
                                         QTest::keyClick(dialog.cmbUserText->lineEdit(),
                                                         Qt::Key_Escape);
                                     else if (way == 1)
                                         QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
                                     // way 2: the frame's close button (the helper closes it)
                                 }))
                << purpose << " " << way;
            EXPECT_EQ(UserInputResult, "") << purpose << " " << way;
            EXPECT_EQ(ProgramSettings.UserProgRate, rate);
        }
    }
    // Leaving the dialog must not bring up a complaint about its text in any of the runs above.
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(UserInputTest, SearchTextsListTheRecentOnesAndPutTheNewFirst)
{
    // Saved with the most recent text first, the order in which the box lists them.
    SaveIniTextList("SearchStrings", "Item", {"third", "second", "first"});
    EXPECT_TRUE(RunWith(kInputSearch, "caller's", [&] {
        ASSERT_EQ(dialog.cmbUserText->count(), 3);
        EXPECT_EQ(dialog.cmbUserText->itemText(0), "third");
        EXPECT_EQ(dialog.cmbUserText->currentText(), "third"); // replaces the caller's text
        Type("new");
        QTest::keyClick(dialog.cmbUserText->lineEdit(), Qt::Key_Return);
    }));
    EXPECT_EQ(UserInputResult, "new");
    // The list comes back with ten places: the new text, the three older ones and six empty
    // strings.
    EXPECT_EQ(LoadRecentSearchTexts(), (std::vector<std::string>{"new", "third", "second", "first",
                                                                 "", "", "", "", "", ""}));
}

TEST_F(UserInputTest, MarginsHoldTheLimitAndAskFirst)
{
    // Only left and right are typed below, so these two values show that margins left out keep
    // their setting.
    ProgramSettings.TMargin = 0.02f;
    ProgramSettings.BMargin = 0.03f;
    // Answers are used in the order given, one for each question, and must be queued before Run
    // blocks.
    messages->Answer(msg::Cancel); // the first answer keeps the dialog open
    messages->Answer(msg::OK);
    UserInputResult = "unchanged";
    EXPECT_TRUE(RunWith(kInputMargins, "0.01  0.01  0.01  0.01", [&] {
        // The right margin of 0.5 is above the limit and is cut to 0.4, which the question already
        // shows as 40%.
        Type("0.05 0.5");
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ProgramSettings.LMargin, 0.01f); // nothing stored yet
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    }));
    ASSERT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(messages->Last().title, "Reset Margins?");
    EXPECT_EQ(messages->Last().style, msg::OKCancel | msg::Question);
    EXPECT_EQ(messages->Last().text,
              "Reset page margins to:\r\n\r\nLeft\t0.05\t(5% of width)\r\nRight\t0.4\t(40% of "
              "width)\r\nTop\t0.02\t(2% of height)\r\nBottom\t0.03\t(3% of height)");
    EXPECT_EQ(ProgramSettings.LMargin, 0.05f);
    EXPECT_EQ(ProgramSettings.RMargin, 0.4f);
    EXPECT_EQ(ProgramSettings.TMargin, 0.02f);
    EXPECT_EQ(ProgramSettings.BMargin, 0.03f);
    // Margins go to the settings alone; the result text is not touched, even though Run returns
    // true.
    EXPECT_EQ(UserInputResult, "unchanged");
}

TEST_F(UserInputTest, ProgressionRateWithoutRecentRatesShowsTheCurrentRate)
{
    ProgramSettings.UserProgRate = 0.00273;
    EXPECT_TRUE(RunWith(kInputProgRate, "", [&] {
        EXPECT_EQ(dialog.cmbUserText->count(), 0);
        // With no recent rates to list, the box falls back on the rate in the settings.
        EXPECT_EQ(dialog.cmbUserText->currentText(), "0.00273");
        Type("0.5");
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    }));
    // For a number purpose the result just says that it was confirmed; the value itself is in the
    // settings.
    EXPECT_EQ(UserInputResult, "OK");
    EXPECT_EQ(ProgramSettings.UserProgRate, 0.5);
    EXPECT_EQ(LoadRecentProgRates().front(), 0.5);
}

TEST_F(UserInputTest, UnreadableOrbAndEnterShowsTheMessageAndStoresNothing)
{
    ProgramSettings.DialOrb = 1.5;
    UserInputResult = "before";
    // The run returns false because both attempts to confirm are refused and RunWith then closes
    // the dialog, which also empties the result.
    EXPECT_FALSE(RunWith(kInputMidpointOrb, "", [&] {
        Type("1x2y");
        QTest::keyClick(dialog.cmbUserText->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        // A failed ASSERT leaves only this lambda; RunWith then closes the dialog and the test
        // goes on to its next checks.
        ASSERT_FALSE(messages->shown.empty());
        EXPECT_EQ(messages->Last().title, "Error in Angle");
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton); // refused too
        EXPECT_TRUE(dialog.isVisible());
    }));
    EXPECT_EQ(ProgramSettings.DialOrb, 1.5);
    EXPECT_EQ(UserInputResult, "");

    // A readable orb is rewritten as signed degrees and stored.
    EXPECT_TRUE(RunWith(kInputMidpointOrb, "", [&] {
        Type("2.5");
        QTest::keyClick(dialog.cmbUserText->lineEdit(), Qt::Key_Return);
    }));
    EXPECT_DOUBLE_EQ(ProgramSettings.DialOrb, 2.5);
    EXPECT_EQ(UserInputResult, "OK");
}

TEST_F(UserInputTest, DirectionRateKeepsItsRecentListInSignedDegrees)
{
    EXPECT_TRUE(RunWith(kInputDirRate, "", [&] {
        Type("1.5");
        QTest::keyClick(dialog.cmbUserText->lineEdit(), Qt::Key_Return);
    }));
    EXPECT_DOUBLE_EQ(ProgramSettings.UserDirRate, 1.5);
    EXPECT_TRUE(RunWith(kInputDirRate, "", [&] {
        ASSERT_EQ(dialog.cmbUserText->count(), 1);
        EXPECT_EQ(dialog.cmbUserText->currentText().toStdString(),
                  dialog.cmbUserText->itemText(0).toStdString());
        // The rate of 1.5 is listed as degrees and minutes, 1 degree 30', so the text holds "30'".
        EXPECT_NE(dialog.cmbUserText->itemText(0).indexOf("30'"), -1);
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    }));
    // The second run reads the rate back from the listed text, so a small rounding difference is
    // allowed here, unlike after the first run.
    EXPECT_NEAR(ProgramSettings.UserDirRate, 1.5, 1e-3);
}

// The number purposes on a German and an English desktop: the current rate
// is shown with the desktop's decimal mark, both marks read, and the stored
// value and the settings file are the same on both.
TEST_F(UserInputTest, NumbersFollowTheDesktopsDecimalMark)
{
    struct Case {
        bool german;
        const char* typed;
        double rate;
        const char* shownBefore;
    };
    for (const Case& c :
         {Case{true, "0,75", 0.75, "0,00273"}, Case{true, "0.75", 0.75, "0,00273"},
          Case{false, "0.75", 0.75, "0.00273"}, Case{false, "0,75", 0.75, "0.00273"}}) {
        // The dialog was built before this locale was set and serves all four cases, so it has to
        // take up the mark for each run and not keep the one from its construction.
        const test::ScopedNumberLocale scoped(c.german ? test::GermanNumbers()
                                                       : test::EnglishNumbers());
        // The case before has stored 0.75, so the starting rate is set again.
        ProgramSettings.UserProgRate = 0.00273;
        // A new file also drops the rate saved by the case before, which the box would otherwise
        // show in place of the current one.
        MainSettingsFile = test::MakeTempFolder("settings") + "Zenthra9.ini"; // no recent rates
        EXPECT_TRUE(RunWith(kInputProgRate, "", [&] {
            EXPECT_EQ(dialog.cmbUserText->currentText(), c.shownBefore);
            Type(c.typed);
            QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        })) << c.typed;
        EXPECT_EQ(ProgramSettings.UserProgRate, c.rate) << c.typed;
        EXPECT_EQ(LoadRecentProgRates().front(), c.rate) << c.typed;
    }
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(UserInputTest, AGermanDesktopTypesMarginsAndOrbsWithCommas)
{
    const test::ScopedNumberLocale scoped(test::GermanNumbers());
    messages->Answer(msg::OK);
    EXPECT_TRUE(RunWith(kInputMargins, "0.01  0.01  0.01  0.01", [&] {
        // The caller passes the text in the program's form, with points; the box shows it with the
        // desktop's mark and keeps the double blanks.
        EXPECT_EQ(dialog.cmbUserText->currentText(), "0,01  0,01  0,01  0,01");
        test::KeepRender(dialog.grab().toImage(), "user_input_margins_german.png");
        Type("0,05 0,1");
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    }));
    ASSERT_EQ(messages->shown.size(), 1u);
    // The first 62 characters end at the bracket after the right margin, enough to show that both
    // typed margins appear with commas.
    EXPECT_EQ(messages->Last().text.substr(0, 62),
              "Reset page margins to:\r\n\r\nLeft\t0,05\t(5% of width)\r\nRight\t0,1\t(");
    EXPECT_EQ(ProgramSettings.LMargin, 0.05f);
    EXPECT_EQ(ProgramSettings.RMargin, 0.1f);
    EXPECT_TRUE(RunWith(kInputMidpointOrb, "", [&] {
        Type("1,5");
        QTest::keyClick(dialog.cmbUserText->lineEdit(), Qt::Key_Return);
    }));
    EXPECT_DOUBLE_EQ(ProgramSettings.DialOrb, 1.5);
}

// A number with thousands separators is refused with its message rather
// than read as some other number; the dialog stays for the correction.
TEST_F(UserInputTest, ThousandsSeparatorsAreRefusedWithAMessage)
{
    const test::ScopedNumberLocale scoped(test::GermanNumbers());
    ProgramSettings.UserProgRate = 0.5;
    EXPECT_TRUE(RunWith(kInputProgRate, "", [&] {
        Type("1.234,5");
        QTest::keyClick(dialog.cmbUserText->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->Last().title, "Invalid Number");
        EXPECT_NE(messages->Last().text.find("\"1.234,5\""), std::string::npos);
        // The refused text has not changed the rate.
        EXPECT_EQ(ProgramSettings.UserProgRate, 0.5);
        // The same number without the grouping point is accepted in the dialog that stayed open,
        // and this second Return ends the run.
        Type("1234,5");
        QTest::keyClick(dialog.cmbUserText->lineEdit(), Qt::Key_Return);
    }));
    EXPECT_EQ(ProgramSettings.UserProgRate, 1234.5);
}

} // namespace
} // namespace zn
