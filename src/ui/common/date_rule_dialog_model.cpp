// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/date_rule_dialog_model.h"

#include <algorithm>
#include <cmath>

#include "core/basic/vb.h"
#include "core/tables/resource_strings.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"

namespace zn {

namespace {

// Keeps one date rule and the state of its controls in step without touching a widget. Load comes
// first and sets both from a given rule; the event methods then change them. Edits end in Preview,
// directly or through Enable, which evaluates the rule into dateText, so the caller should read
// Controls again after each one. DateFocusIn, and DateFocusOut on a text that does not parse,
// change neither the rule nor the controls. The two functions at the end convert a rule to and
// from its record form.
constexpr int kPeriodEntries = 6; // resource strings 290..295
constexpr int kUnitEntries = 3;   // resource strings 297..299

} // namespace

DateRuleEditor::DateRuleEditor(Clock now) : now_(std::move(now)) {}

std::vector<std::string> DateRuleEditor::PeriodEntries()
{
    std::vector<std::string> entries;
    for (int i = 0; i < kPeriodEntries; ++i)
        entries.push_back(GetResourceText(200, 90 + i));
    return entries;
}

std::vector<std::string> DateRuleEditor::UnitEntries()
{
    std::vector<std::string> entries;
    for (int i = 0; i < kUnitEntries; ++i)
        entries.push_back(GetResourceText(200, 97 + i));
    return entries;
}

DateTimeRecord DateRuleEditor::Now() const
{
    return now_ ? now_() : CurrentDateTimeRecord();
}

int DateRuleEditor::WholeNumber(const std::string& text)
{
    // The clamp works on the double, before the cast, because converting a double beyond the range
    // of int is undefined. A text of "40000" gives 32767.
    const double value = RoundHalfEven(ValOr(text, 0));
    // Beyond what any of these 16-bit fields could hold, the text is taken
    // at the nearest end of the range rather than wrapped.
    return static_cast<int>(std::clamp(value, -32768.0, 32767.0));
}

void DateRuleEditor::Load(const DateRule& rule)
{
    rule_ = rule;
    c_.dateText = DateRecordText(rule_.dateTime);
    rememberedMonth_ = rule_.dateTime.month;
    rememberedYear_ = rule_.dateTime.year;
    // Showing an entry of the period list does not choose a period: a rule
    // without one keeps period 0.
    c_.periodIndex = std::clamp<int>(rule_.period - 1, 0, kPeriodEntries - 1);
    // The amount is taken as it is; kAdjustLimit applies only once the tick or the amount is
    // edited.
    c_.adjustText = std::to_string(rule_.amount);
    // A unit of 3 or more shows as no selection, while the rule keeps it until another unit is
    // chosen.
    c_.adjustUnitIndex = rule_.unit < kUnitEntries ? rule_.unit : -1;
    c_.backChecked = rule_.period != 0;
    c_.adjustChecked = rule_.amount != 0;
    if (rule_.base == 0)
        rule_.base = kDateRuleFixed;
    // Base n shows as option n - 1, so base 3 gives index 2. A base above 3 also shows as index 2
    // but stays in the rule.
    c_.baseIndex = std::clamp<int>(rule_.base - 1, 0, 2);
    Enable(c_.baseIndex);
}

void DateRuleEditor::OptionClick(int index)
{
    c_.baseIndex = std::clamp(index, 0, 2);
    rule_.base = static_cast<std::uint8_t>(c_.baseIndex + 1);
    Enable(c_.baseIndex);
}

// Ticking takes the period from the entry the list shows, even if the user never chose it: entry 0
// gives period 1. Unticking writes period 0 but keeps periodIndex, so a second tick brings the
// same period back.
void DateRuleEditor::BackClick(bool ticked)
{
    c_.backChecked = ticked;
    rule_.period = ticked ? static_cast<std::uint8_t>(c_.periodIndex + 1) : 0;
    Enable(c_.baseIndex);
}

// Sets a period without looking at backChecked. Callers should pass clicks only while
// periodEnabled is set, or the rule gets a period with the box unticked.
void DateRuleEditor::PeriodClick(int entry)
{
    c_.periodIndex = std::clamp(entry, 0, kPeriodEntries - 1);
    rule_.period = static_cast<std::uint8_t>(c_.periodIndex + 1);
    Preview();
}

// An amount of 0 stands for no adjustment, as Load reads it. The text survives unticking, so
// ticking again restores the amount.
void DateRuleEditor::AdjustClick(bool ticked)
{
    c_.adjustChecked = ticked;
    const int amount = ticked ? WholeNumber(c_.adjustText) : 0;
    rule_.amount = static_cast<std::int16_t>(std::clamp(amount, -kAdjustLimit, kAdjustLimit));
    Enable(c_.baseIndex);
}

// The text is kept as given and only the rule's amount is limited: "150" stays "150" in adjustText
// and gives an amount of 99.
void DateRuleEditor::AdjustTextChanged(const std::string& text)
{
    c_.adjustText = text;
    rule_.amount =
        static_cast<std::int16_t>(std::clamp(WholeNumber(text), -kAdjustLimit, kAdjustLimit));
    Preview();
}

void DateRuleEditor::AdjustUnitClick(int entry)
{
    // An entry outside 0..2 shows as none (-1), but the rule's unit is unsigned and gets 0.
    c_.adjustUnitIndex = entry >= 0 && entry < kUnitEntries ? entry : -1;
    rule_.unit = static_cast<std::uint8_t>(std::max(c_.adjustUnitIndex, 0));
    Preview();
}

void DateRuleEditor::DateFocusIn(const std::string& text)
{
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    ParseDate(text, day, month, year, error, style, false, rememberedMonth_, rememberedYear_);
    // A text that does not parse leaves the earlier month and year in place, so a later partial
    // date still has something to fall back on.
    if (!error) {
        rememberedMonth_ = month;
        rememberedYear_ = year;
    }
}

bool DateRuleEditor::DateFocusOut(const std::string& text)
{
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    ParseDate(text, day, month, year, error, style, true, rememberedMonth_, rememberedYear_);
    if (error)
        return false;
    rule_.dateTime.year = static_cast<std::int16_t>(year);
    rule_.dateTime.month = static_cast<std::uint8_t>(month);
    rule_.dateTime.day = static_cast<std::uint8_t>(day);
    // This replaces dateText, so the caller has to refresh the date box after a successful call.
    Preview();
    return true;
}

void DateRuleEditor::SetClockTime(int hour, int minute, int second)
{
    MakeTimeRecord(hour, minute, second, rule_.dateTime);
    Preview();
}

// Index 0 leaves only the date box enabled. With index 2, backChecked set and adjustChecked clear,
// both check boxes and the period list are enabled, and the date box and adjustment fields are
// not. The ticks, period and amount are kept when the base changes, so going back to a relative
// base finds them again.
void DateRuleEditor::Enable(int index)
{
    const bool relative = index == 1 || index == 2;
    c_.dateEnabled = !relative;
    c_.backEnabled = relative;
    c_.adjustEnabled = relative;
    c_.periodEnabled = relative && c_.backChecked;
    c_.adjustFieldsEnabled = relative && c_.adjustChecked;
    Preview();
}

void DateRuleEditor::Preview()
{
    const DateTimeRecord radix = radix_ ? *radix_ : rule_.dateTime;
    c_.dateText = DateRecordText(EvaluateDateRule(rule_, radix, Now()));
}

// Copies the fields without checking them; Load deals with values outside the lists. A field added
// here is also needed in RecordOfDateRule, or a round trip loses it.
DateRule DateRuleOfRecord(const DateRuleRecord& record)
{
    DateRule rule;
    rule.base = record.Kind;
    rule.dateTime.year = record.Year;
    rule.dateTime.month = record.Month;
    rule.dateTime.day = record.Day;
    rule.dateTime.hour = record.Hour;
    rule.dateTime.minute = record.Minute;
    rule.dateTime.second = record.Second;
    rule.period = record.GoToPeriod;
    rule.amount = record.AdjustAmount;
    rule.unit = record.AdjustUnit;
    return rule;
}

DateRuleRecord RecordOfDateRule(const DateRule& rule)
{
    DateRuleRecord record;
    record.Kind = rule.base;
    record.Year = rule.dateTime.year;
    record.Month = rule.dateTime.month;
    record.Day = rule.dateTime.day;
    record.Hour = rule.dateTime.hour;
    record.Minute = rule.dateTime.minute;
    record.Second = rule.dateTime.second;
    record.GoToPeriod = rule.period;
    record.AdjustAmount = rule.amount;
    record.AdjustUnit = rule.unit;
    return record;
}

} // namespace zn
