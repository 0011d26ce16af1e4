// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/records/date_time_record.h"

namespace zn {

// A date and time found when it is needed: as entered, relative to the
// present moment, or relative to a radix chart's moment; the relative kinds
// may go to the start of a period (or a clock time) and then move by whole
// days, months or years. Task steps and the dynamic report selection keep one.
struct DateRule {
    std::uint8_t base =
        1; // 1 fixed, 2 relative to now, 3 relative to the radix chart; 0 counts as 1
    DateTimeRecord dateTime;
    std::uint8_t period =
        0; // 0 none, 1 day, 2 month, 3 quarter, 4 half year, 5 year, 6 the rule's time
    std::int16_t amount = 0; // units to add, negative back in time
    std::uint8_t unit = 0;   // 0 days, 1 months, 2 years

    friend bool operator==(const DateRule&, const DateRule&) = default;
};

constexpr std::uint8_t kDateRuleFixed = 1;
constexpr std::uint8_t kDateRuleFromNow = 2;
constexpr std::uint8_t kDateRuleFromRadix = 3;

// The moment the rule gives, with `now` as the computer's present local
// date and time; `radix` is read only by base 3. An unknown base gives a
// date-time of zeros.
DateTimeRecord EvaluateDateRule(const DateRule& rule, const DateTimeRecord& radix,
                                const DateTimeRecord& now);
// The same against the computer's clock.
DateTimeRecord EvaluateDateRule(const DateRule& rule, const DateTimeRecord& radix);

// Bases 2 and 3: the present date (base 3: the rule's date), the clock time
// (base 2: now's), then the period and the adjustment.
DateTimeRecord ComputeRuleDate(const DateRule& rule, const DateTimeRecord& now);

// The rule that the date rule dialog receives and, on OK, returns.
DateRule& DateRuleExchange();
// The radix moment that the dialog previews base 3 rules against.
DateTimeRecord& RulePreviewDate();

} // namespace zn
