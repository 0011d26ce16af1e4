// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/dynamic/dynamic_setups.h"
#include "core/time/date_rule.h"
#include "ui/common/control_table.h"

namespace zn {

// What the date rule controls show: the base options, the date box, the
// go-to period and the adjustment, with their enabled states.
struct DateRuleControls {
    int baseIndex = 0; // optDate: 0 fixed, 1 relative to now, 2 relative to the radix
    std::string dateText;
    bool backChecked = false;
    int periodIndex = 0; // cmbPeriod entry; entry n - 1 is period n
    bool adjustChecked = false;
    std::string adjustText = "0";
    int adjustUnitIndex = 0; // cmbAdjust entry = unit; -1 none

    bool dateEnabled = true;
    bool backEnabled = false;
    bool periodEnabled = false;
    bool adjustEnabled = false;       // chkAdjust
    bool adjustFieldsEnabled = false; // txtAdjust with its up-down, cmbAdjust
};

// The rules of editing one date rule, shared by the date rule dialog and the
// task editor's date and time frame. The editor works on a copy of the rule;
// every event updates the copy and the controls, and the preview shows the
// date the rule gives now.
class DateRuleEditor {
  public:
    using Clock = std::function<DateTimeRecord()>;
    explicit DateRuleEditor(Clock now = nullptr);

    static constexpr int kAdjustLimit = 99; // the up-down's range, either way
    // "Start of Day" .. "Specifed Time" and "Days", "Months", "Years".
    static std::vector<std::string> PeriodEntries();
    static std::vector<std::string> UnitEntries();

    // The radix moment a base 3 rule is previewed against; without one the
    // rule's own date-time stands in for it.
    void SetPreviewRadix(std::optional<DateTimeRecord> radix) { radix_ = radix; }

    // Fills the controls from the rule; a base of 0 becomes 1 and a period
    // of 0 survives although the period list shows its first entry.
    void Load(const DateRule& rule);
    const DateRule& Rule() const { return rule_; }
    const DateRuleControls& Controls() const { return c_; }

    void OptionClick(int index);
    void BackClick(bool ticked);
    void PeriodClick(int entry);
    void AdjustClick(bool ticked);
    void AdjustTextChanged(const std::string& text);
    void AdjustUnitClick(int entry);
    // Remembers the month and year of the date box for a date typed without them.
    void DateFocusIn(const std::string& text);
    // Takes the typed date into the rule (its clock time stays); false, after
    // the parser's message, when the text is not a date: the rule is unchanged.
    bool DateFocusOut(const std::string& text);
    // The rule's clock time (the task editor's time box).
    void SetClockTime(int hour, int minute, int second);

    // Enables the controls for the base index and previews.
    void Enable(int index);
    void Preview();
    DateTimeRecord Now() const;

    // The number at the start of a text, rounded half to even; 0 for none.
    static int WholeNumber(const std::string& text);

  private:
    Clock now_;
    std::optional<DateTimeRecord> radix_;
    DateRule rule_;
    DateRuleControls c_;
    int rememberedMonth_ = 0;
    int rememberedYear_ = 0;
};

// The dynamic setups keep a rule in their own 12-byte form.
DateRule DateRuleOfRecord(const DateRuleRecord& record);
DateRuleRecord RecordOfDateRule(const DateRule& rule);

// The date dialog's frame: the three bases, the date, the period to go to
// and the adjustment by an amount of a unit.
inline constexpr ControlCell kDateRuleCells[] = {
    {"optDate0", ControlKind::RadioButton, "Fixed date - as entered", 0, 0, 1, 3},
    {"optDate1", ControlKind::RadioButton, "Relative to current date", 1, 0, 1, 3},
    {"optDate2", ControlKind::RadioButton, "Relative to radix chart date", 2, 0, 1, 3},
    {"txtDate", ControlKind::LineEdit, "", 3, 0, 1, 3},
    {"chkBack", ControlKind::CheckBox, "Go to ", 4, 0},
    {"cmbPeriod", ControlKind::ComboBox, "", 4, 1, 1, 2},
    {"chkAdjust", ControlKind::CheckBox, "Adjust date by", 5, 0},
    {.name = "txtAdjust",
     .kind = ControlKind::SpinBox,
     .row = 5,
     .column = 1,
     .minimum = -DateRuleEditor::kAdjustLimit,
     .maximum = DateRuleEditor::kAdjustLimit},
    {"cmbAdjust", ControlKind::ComboBox, "", 5, 2},
};

} // namespace zn
