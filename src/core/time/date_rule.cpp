// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/time/date_rule.h"

#include "core/time/date_text.h"
#include "core/time/julian_day.h"

namespace zn {

namespace {

// Floor division, so that month -1 is November of the year before.
int FloorDiv(int a, int b)
{
    // C++ division drops the fraction toward zero, so -2 / 12 gives 0 with remainder -2; the signs
    // differ and the quotient steps down to -1.
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

DateTimeRecord ComputeRuleDate(const DateRule& rule, const DateTimeRecord& now)
{
    int year = now.year, month = now.month, day = now.day;
    if (rule.base == kDateRuleFromRadix) {
        year = rule.dateTime.year;
        month = rule.dateTime.month;
        day = rule.dateTime.day;
    }
    int hour = rule.dateTime.hour, minute = rule.dateTime.minute, second = rule.dateTime.second;
    if (rule.base == kDateRuleFromNow) {
        hour = now.hour;
        minute = now.minute;
        second = now.second;
    }
    if (rule.period != 0) {
        // Every period but 0 first clears the clock time to midnight; period 6 then puts the
        // rule's own time back.
        hour = minute = second = 0;
        switch (rule.period) {
        case 1:
            break;
        case 2:
            day = 1;
            break;
        case 3:
            day = 1;
            // Integer division finds the first month of the quarter: August gives (7 / 3) * 3 + 1
            // = 7, July.
            month = ((month - 1) / 3) * 3 + 1;
            break;
        case 4:
            day = 1;
            month = ((month - 1) / 6) * 6 + 1;
            break;
        case 5:
            day = 1;
            month = 1;
            break;
        case 6:
            hour = rule.dateTime.hour;
            minute = rule.dateTime.minute;
            second = rule.dateTime.second;
            break;
        default:
            break;
        }
    }
    // With an amount of 0 the date skips the trip through the Julian day.
    if (rule.amount != 0) {
        switch (rule.unit) {
        case 0:
            day += rule.amount;
            break;
        case 1:
            month += rule.amount;
            break;
        case 2:
            year += rule.amount;
            break;
        default:
            break;
        }
        // The Julian-day routine is exact only for months -9..14: bring the
        // month into 1..12 first and let the day run on through the Julian day.
        year += FloorDiv(month - 1, 12);
        // The year has to be moved first, because this line overwrites the month it was worked out
        // from. Month 14 adds one year and becomes 2.
        month = month - 1 - FloorDiv(month - 1, 12) * 12 + 1;
        // A day past the end of its month runs into the next one: 31 January 2023 plus one month
        // is 31 February here and comes back as 3 March.
        const double jd = JulianDayWithStyle(static_cast<float>(day), month, year, false);
        float d = 0;
        DateOfJulianDay(jd, d, month, year, false);
        day = static_cast<int>(d);
    }
    DateTimeRecord result;
    MakeDateRecord(year, month, day, result);
    MakeTimeRecord(hour, minute, second, result);
    return result;
}

DateTimeRecord EvaluateDateRule(const DateRule& rule, const DateTimeRecord& radix,
                                const DateTimeRecord& now)
{
    // A fixed rule returns its date and time as entered; its period and amount are not applied.
    switch (rule.base) {
    case 0:
    case kDateRuleFixed:
        return rule.dateTime;
    case kDateRuleFromNow:
        return ComputeRuleDate(rule, now);
    case kDateRuleFromRadix: {
        // The radix moment goes into a copy, so the caller's rule keeps its own date and time.
        DateRule copy = rule;
        copy.dateTime = radix;
        return ComputeRuleDate(copy, now);
    }
    default:
        return DateTimeRecord{};
    }
}

DateTimeRecord EvaluateDateRule(const DateRule& rule, const DateTimeRecord& radix)
{
    return EvaluateDateRule(rule, radix, CurrentDateTimeRecord());
}

DateRule& DateRuleExchange()
{
    // One rule is shared by the whole program, and callers get a reference to it, so a later write
    // replaces what an earlier one left.
    static DateRule exchange;
    return exchange;
}

DateTimeRecord& RulePreviewDate()
{
    // The clock is read on the first call only; after that the stored moment stays until a caller
    // assigns another.
    static DateTimeRecord preview = CurrentDateTimeRecord();
    return preview;
}

} // namespace zn
