// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/date_rule_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "../ui_pictures.h"
#include "core/time/date_text.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks date rules twice, first on DateRuleEditor as a plain object and then through the Qt
// dialog around it. A rule has a base (a fixed date, now or the radix), an optional period start
// to go back to, and an optional signed adjustment. Editor tests load a rule, call the handler a
// control would trigger, then read Controls() for the display and Rule() for the result. Dialog
// tests pass the rule through the shared DateRuleExchange(), filled before the dialog is built and
// changed by OK but not by Cancel. Both fixtures reset the program state before each test.
DateTimeRecord RuleMoment(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    DateTimeRecord r;
    r.year = static_cast<std::int16_t>(y);
    r.month = static_cast<std::uint8_t>(m);
    r.day = static_cast<std::uint8_t>(d);
    r.hour = static_cast<std::uint8_t>(h);
    r.minute = static_cast<std::uint8_t>(mi);
    r.second = static_cast<std::uint8_t>(s);
    return r;
}

// A fixed clock handed to the editor and dialogs, so that previews relative to now do not depend
// on the day the tests run.
const DateTimeRecord kRuleNow = RuleMoment(2026, 12, 19, 15, 20, 5);

// Bases count from 1 (fixed, now, radix), one more than the index of their radio button. The zero
// defaults mean no period and no adjustment.
DateRule MakeRule(int base, const DateTimeRecord& at, int period = 0, int amount = 0, int unit = 0)
{
    // The casts are required, because brace initialisation does not accept narrowing from a plain
    // int.
    return DateRule{static_cast<std::uint8_t>(base), at, static_cast<std::uint8_t>(period),
                    static_cast<std::int16_t>(amount), static_cast<std::uint8_t>(unit)};
}

class DateRuleEditorTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetProgramState(); }
    DateRuleEditor editor{[] { return kRuleNow; }};
    ScopedRecordingMessages messages;
};

TEST_F(DateRuleEditorTest, LoadingKeepsAMissingPeriodAndMakesBaseZeroFixed)
{
    // Base 0 has no radio button of its own, so loading turns it into the fixed base. Period 0 is
    // different: it stays 0 although the list shows entry 0, which would otherwise stand for
    // period 1.
    editor.Load(MakeRule(0, RuleMoment(2001, 9, 9, 8, 0)));
    EXPECT_EQ(editor.Controls().baseIndex, 0);
    EXPECT_EQ(editor.Rule().base, kDateRuleFixed);
    EXPECT_EQ(editor.Controls().periodIndex, 0) << "the list shows its first entry";
    EXPECT_FALSE(editor.Controls().backChecked);
    EXPECT_EQ(editor.Rule().period, 0) << "but no period is chosen";
    EXPECT_EQ(editor.Controls().dateText, DateRecordText(RuleMoment(2001, 9, 9)));

    // Stored base and period are one above their list index, so base 2 gives index 1 and period 4
    // gives index 3. The unit is stored as its index. The ticks have no field of their own: they
    // follow from a period or amount that is not zero.
    editor.Load(MakeRule(2, RuleMoment(2001, 9, 9), 4, -3, 1));
    EXPECT_EQ(editor.Controls().baseIndex, 1);
    EXPECT_EQ(editor.Controls().periodIndex, 3);
    EXPECT_TRUE(editor.Controls().backChecked);
    EXPECT_TRUE(editor.Controls().adjustChecked);
    EXPECT_EQ(editor.Controls().adjustText, "-3");
    EXPECT_EQ(editor.Controls().adjustUnitIndex, 1);
}

TEST_F(DateRuleEditorTest, EnablingFollowsBaseAndTicks)
{
    // The first three fields are the input, the other five the expected enabling. The first row
    // loads a period and an amount under the fixed base, and still only the date box is enabled.
    struct Row {
        int index;
        bool back, adjust;
        bool date, backOn, period, adjustOn, fields;
    };
    const Row rows[] = {
        {0, true, true, true, false, false, false, false},
        {1, false, false, false, true, false, true, false},
        {1, true, false, false, true, true, true, false},
        {2, false, true, false, true, false, true, true},
        {2, true, true, false, true, true, true, true},
    };
    for (const Row& r : rows) {
        editor.Load(
            MakeRule(r.index + 1, RuleMoment(2001, 9, 9), r.back ? 1 : 0, r.adjust ? 2 : 0));
        const DateRuleControls& c = editor.Controls();
        SCOPED_TRACE(r.index);
        EXPECT_EQ(c.dateEnabled, r.date);
        EXPECT_EQ(c.backEnabled, r.backOn);
        EXPECT_EQ(c.periodEnabled, r.period);
        EXPECT_EQ(c.adjustEnabled, r.adjustOn);
        EXPECT_EQ(c.adjustFieldsEnabled, r.fields);
    }
    editor.Load(MakeRule(2, RuleMoment(2001, 9, 9)));
    // Ticking turns the shown entry, index 0, into period 1. Unticking has to put back 0, since
    // that value is what says no period applies.
    editor.BackClick(true);
    EXPECT_TRUE(editor.Controls().periodEnabled);
    EXPECT_EQ(editor.Rule().period, 1) << "the entry shown becomes the period";
    editor.BackClick(false);
    EXPECT_EQ(editor.Rule().period, 0);
    editor.AdjustClick(true);
    EXPECT_TRUE(editor.Controls().adjustFieldsEnabled);
}

TEST_F(DateRuleEditorTest, AmountTextIsAWholeNumberWithinTheUpDown)
{
    // Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4), text after a leading number is
    // ignored, text without one counts as 0, and the result is held within -99 to 99.
    const std::pair<const char*, int> rows[] = {{"", 0},     {"abc", 0},   {"2.5", 2},
                                                {"3.5", 4},  {"-7", -7},   {"12 days", 12},
                                                {"150", 99}, {"-1e9", -99}};
    editor.Load(MakeRule(2, RuleMoment(2001, 9, 9)));
    for (const auto& [text, amount] : rows) {
        editor.AdjustTextChanged(text);
        EXPECT_EQ(editor.Rule().amount, amount) << text;
    }
    editor.AdjustUnitClick(-1);
    EXPECT_EQ(editor.Rule().unit, 0) << "no selection counts as days";
    editor.AdjustUnitClick(2);
    EXPECT_EQ(editor.Rule().unit, 2);
}

TEST_F(DateRuleEditorTest, PreviewShowsTheDateTheRuleGives)
{
    // Fixed: period and adjustment are ignored.
    editor.Load(MakeRule(1, RuleMoment(2003, 7, 9, 10, 30), 2, 5));
    EXPECT_EQ(editor.Controls().dateText, DateRecordText(RuleMoment(2003, 7, 9)));

    // Relative to now: the start of the month, one day back.
    editor.Load(MakeRule(2, RuleMoment(2003, 7, 9), 2, -1, 0));
    // The period applies before the adjustment: 19 December goes to 1 December, then one day back
    // to 30 November. The other order would end on 1 December.
    EXPECT_EQ(editor.Controls().dateText, DateRecordText(RuleMoment(2026, 11, 30)));

    // Relative to the radix: the preview moment stands for the chart.
    editor.SetPreviewRadix(RuleMoment(1980, 5, 17, 6, 45, 10));
    editor.Load(MakeRule(3, RuleMoment(2003, 7, 9), 3));
    // Period 3 goes back to the start of the quarter, and 17 May lies in the one that begins on 1
    // April.
    EXPECT_EQ(editor.Controls().dateText, DateRecordText(RuleMoment(1980, 4, 1)));
    editor.PeriodClick(4); // Start of Year
    EXPECT_EQ(editor.Controls().dateText, DateRecordText(RuleMoment(1980, 1, 1)));
}

TEST_F(DateRuleEditorTest, TypedDateReplacesTheDateAndKeepsTheClock)
{
    editor.Load(MakeRule(1, RuleMoment(1980, 5, 17, 6, 45, 10)));
    // The text shown on entry has to be handed over first, because a typed date without a year is
    // completed from it.
    editor.DateFocusIn(editor.Controls().dateText);
    ASSERT_TRUE(editor.DateFocusOut("3 Feb")) << "the year comes from the date shown before";
    const DateTimeRecord& at = editor.Rule().dateTime;
    EXPECT_EQ(at.year, 1980);
    EXPECT_EQ(at.month, 2);
    EXPECT_EQ(at.day, 3);
    // The box shows only a date, so the time of day must come through from the loaded rule.
    EXPECT_EQ(at.hour, 6);
    EXPECT_EQ(at.second, 10);
    EXPECT_EQ(editor.Controls().dateText, DateRecordText(RuleMoment(1980, 2, 3)));

    // A copy, so that the comparison below can show that a refused date leaves every part of the
    // rule alone.
    const DateRule before = editor.Rule();
    EXPECT_FALSE(editor.DateFocusOut("30 Feb 1981"));
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->Last().title, "Error in Date");
    EXPECT_EQ(editor.Rule(), before);
}

class DateRuleDialogTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The reset comes first so that it cannot undo the two shared values set after it, which
        // the dialog takes as its input.
        test::ResetProgramState();
        DateRuleExchange() = MakeRule(2, RuleMoment(2010, 3, 4, 14, 30), 0, 0, 0);
        RulePreviewDate() = RuleMoment(1980, 5, 17, 6, 45, 10);
    }
    ScopedRecordingMessages messages;
};

TEST_F(DateRuleDialogTest, OkWritesTheExchangeAndCancelLeavesIt)
{
    const DateRule start = DateRuleExchange();
    {
        DateRuleDialog dialog(nullptr, [] { return kRuleNow; });
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QString("Report Start Date"));
        EXPECT_TRUE(dialog.optDate[1]->isChecked());
        EXPECT_FALSE(dialog.txtDate->isEnabled());
        // With no period and no adjustment, the now base previews the clock itself. The 2010 date
        // stored in the rule plays no part.
        EXPECT_EQ(dialog.txtDate->text(), QString::fromStdString(DateRecordText(kRuleNow)));
        dialog.optDate[2]->click();
        dialog.chkBack->click();
        dialog.cmbPeriod->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the test emits it by hand.
        Q_EMIT dialog.cmbPeriod->activated(1);
        dialog.chkAdjust->click();
        dialog.txtAdjust->setValue(-2);
        dialog.cmbAdjust->setCurrentIndex(1);
        Q_EMIT dialog.cmbAdjust->activated(1);
        // 17 May 1980, the start of its month, two months back.
        EXPECT_EQ(dialog.txtDate->text(),
                  QString::fromStdString(DateRecordText(RuleMoment(1980, 3, 1))));
        const QImage shot = dialog.grab().toImage();
        EXPECT_TRUE(shot.save(QString::fromStdString(test::PrivateRoot() + "date_rule.png")));
        test::KeepRender(shot, "date_rule.png");
        dialog.btnQuit->click();
        EXPECT_EQ(DateRuleExchange(), start) << "Cancel after changing every control";
    }
    DateRuleDialog dialog(nullptr, [] { return kRuleNow; });
    dialog.show();
    dialog.optDate[2]->click();
    dialog.chkBack->click();
    dialog.btnOK->click();
    // The stored 2010 date survives although the radix base does not use it, and ticking the box
    // alone chose period 1.
    EXPECT_EQ(DateRuleExchange(), MakeRule(3, RuleMoment(2010, 3, 4, 14, 30), 1, 0, 0));
}

TEST_F(DateRuleDialogTest, BaseZeroOpensFixedAndPeriodZeroSurvives)
{
    DateRuleExchange() = MakeRule(0, RuleMoment(1999, 12, 31, 23, 59), 0, 0, 0);
    DateRuleDialog dialog;
    dialog.show();
    EXPECT_TRUE(dialog.optDate[0]->isChecked());
    EXPECT_TRUE(dialog.txtDate->isEnabled());
    EXPECT_FALSE(dialog.chkBack->isEnabled());
    EXPECT_FALSE(dialog.chkBack->isChecked());
    EXPECT_EQ(dialog.cmbPeriod->currentIndex(), 0);
    dialog.btnOK->click();
    // OK writes the base back as 1 but leaves the period at 0, so confirming an untouched dialog
    // does not invent a period.
    EXPECT_EQ(DateRuleExchange(), MakeRule(1, RuleMoment(1999, 12, 31, 23, 59), 0, 0, 0));
}

TEST_F(DateRuleDialogTest, OkTakesATypedDateAndRefusesABadOne)
{
    DateRuleExchange() = MakeRule(1, RuleMoment(1999, 12, 31, 23, 59));
    DateRuleDialog dialog;
    dialog.show();
    dialog.txtDate->setText("32 Jan 2000");
    // click() does not move the focus, so OK itself has to take in the typed text. On a bad date
    // it keeps the dialog open and the exchange unchanged.
    dialog.btnOK->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages->Last().title, "Error in Date");
    EXPECT_EQ(DateRuleExchange().dateTime.year, 1999);
    dialog.txtDate->setText(QString::fromStdString(DateRecordText(RuleMoment(2000, 1, 15))));
    dialog.btnOK->click();
    EXPECT_FALSE(dialog.isVisible());
    // The new day is joined to the old time, 23:59.
    EXPECT_EQ(DateRuleExchange(), MakeRule(1, RuleMoment(2000, 1, 15, 23, 59)));
}

// Cancel must stay within reach while the date box holds a text that is not
// a date: leaving the box for Cancel is no reason to complain about it.
TEST_F(DateRuleDialogTest, CancelLeavesABadDateWithoutComplaint)
{
    const DateRule start = MakeRule(1, RuleMoment(1999, 12, 31, 23, 59));
    DateRuleExchange() = start;
    DateRuleDialog dialog;
    dialog.show();
    dialog.activateWindow();
    // Focus events reach only an active window, so without this wait the date box might never gain
    // the focus it is meant to lose.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.txtDate->setFocus();
    QApplication::processEvents();
    dialog.txtDate->setText("32 Jan 2000");
    // Unlike click(), a simulated mouse press can take the focus out of the date box, which is the
    // path being tested.
    QTest::mouseClick(dialog.btnQuit, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(messages->shown.size(), 0u) << "no date complaint on the way to Cancel";
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(DateRuleExchange(), start);
}

TEST_F(DateRuleDialogTest, EditDateRuleRunsTheDialogModally)
{
    DateRule rule = MakeRule(1, RuleMoment(2005, 6, 1, 12));
    // EditDateRule() blocks until the dialog closes, so the input is queued beforehand and runs
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<DateRuleDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->optDate[1]->click();
        dialog->btnOK->click();
    });
    EXPECT_TRUE(EditDateRule(rule, RuleMoment(1980, 1, 1), nullptr));
    EXPECT_EQ(rule.base, kDateRuleFromNow);
    EXPECT_EQ(RulePreviewDate(), RuleMoment(1980, 1, 1));

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<DateRuleDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->optDate[2]->click();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(EditDateRule(rule, RuleMoment(1980, 1, 1), nullptr));
    // The second run starts from the now base left by the first. The radix button was clicked
    // before Escape, yet that choice is dropped.
    EXPECT_EQ(rule.base, kDateRuleFromNow) << "Escape hands back the rule as it was";

    // A leap day and a negative number must both survive the trip to a rule and back.
    const DateRuleRecord record{3, 1984, 2, 29, 6, 7, 8, 6, -12, 2};
    EXPECT_EQ(RecordOfDateRule(DateRuleOfRecord(record)), record);
}

} // namespace
} // namespace zn
