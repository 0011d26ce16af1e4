// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/time/date_text.h"
#include "entry_test_env.h"
#include "ui/common/date_rule_dialog.h"
#include "ui/entry/dynamic_entry_dialog.h"

namespace zn::test {
namespace {

// Checks that the date button of the dynamic entry window opens the rule dialog, applies the
// chosen rule to the chart's date and writes the result into the date field. The dialog is modal,
// so its controls are worked by a callback that is queued before the button is pressed.
class DynamicDateOptionsTest : public EntryTest {};

// "Date &Options..." opens the rule dialog on the typed date and writes the
// date the chosen rule gives, against the chart chosen in the window.
TEST_F(DynamicDateOptionsTest, DateOptionsEditTheRuleAgainstTheChosenChart)
{
    DynamicEntryDialog dialog(nullptr);
    dialog.ShowForMode(0);
    DynamicEntryModel& m = dialog.Model();
    m.SetText("ChartDate", "3 Feb 2024");
    DateTimeRecord radix;
    radix.year = 1985;
    radix.month = 6;
    radix.day = 14;
    radix.hour = 9;
    m.DynamicBaseDate = radix;

    QString shown;
    // btnDate_Click returns only when the dialog has closed, so this must be queued first. It
    // fires in the dialog's own event loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, [&shown] {
        auto* rules = qobject_cast<DateRuleDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(rules, nullptr);
        shown = rules->txtDate->text();
        rules->optDate[2]->click();
        rules->chkBack->click();
        rules->cmbPeriod->setCurrentIndex(4);
        // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so the
        // signal is sent by hand.
        Q_EMIT rules->cmbPeriod->activated(4); // Start of Year
        rules->btnOK->click();
    });
    m.btnDate_Click();
    DateRecord typed;
    typed.year = 2024;
    typed.month = 2;
    typed.day = 3;
    EXPECT_EQ(shown.toStdString(), DateRecordText(typed));
    DateRecord expected;
    expected.year = 1985;
    expected.month = 1;
    expected.day = 1;
    EXPECT_EQ(m.Text("ChartDate"), DateRecordText(expected));
    EXPECT_EQ(m.DateRule().Kind, kDateRuleFromRadix);
    // Periods count from 1, so index 4 of the box is period 5.
    EXPECT_EQ(m.DateRule().GoToPeriod, 5);
    EXPECT_TRUE(messages->shown.empty()) << "no 'not in this version' notice";
}

} // namespace
} // namespace zn::test
