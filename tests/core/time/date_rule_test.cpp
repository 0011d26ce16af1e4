// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/time/date_rule.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

// Feeds EvaluateDateRule a table of rules and compares the whole resulting record with the
// expected one. Both reference moments are passed in, so no result depends on the machine's clock.
// In the rows, base 0 or 1 returns the rule's own moment, 2 starts from now and 3 from the radix.
// The period then cuts that back (2 month, 3 quarter, 4 half-year, 5 year) before the amount is
// added in days, months or years (units 0, 1, 2).
DateTimeRecord At(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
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

DateRule Rule(int base, DateTimeRecord when, int period, int amount, int unit)
{
    return DateRule{static_cast<std::uint8_t>(base), when, static_cast<std::uint8_t>(period),
                    static_cast<std::int16_t>(amount), static_cast<std::uint8_t>(unit)};
}

struct RuleCase {
    const char* name;
    DateRule rule;
    DateTimeRecord radix, now, expected;
};

class RuleEdges : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleEdges, GivesTheMoment)
{
    const RuleCase& c = GetParam();
    EXPECT_EQ(EvaluateDateRule(c.rule, c.radix, c.now), c.expected);
}

// Neither moment sits on a quarter start, so a period that was skipped would show: November falls
// back to October or July, May to April.
const DateTimeRecord kNow = At(2023, 11, 15, 9, 41, 7);
const DateTimeRecord kRadix = At(1980, 5, 17, 6, 45, 10);

// Month and year steps change the field first and let a day that does not exist run on: 31 January
// 2023 plus a month is 31 February, three days past the 28th, so 3 March. The period is applied
// before the amount, so 15 March 2024 goes to 1 March and then to 29 February. An amount of zero
// skips the normalising, which is why the impossible 29 February 2023 comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    DateRules, RuleEdges,
    ::testing::Values(
        RuleCase{"FixedIgnoresPeriodAndAmount", Rule(1, At(1999, 3, 4, 5, 6, 7), 2, 5, 0), kRadix,
                 kNow, At(1999, 3, 4, 5, 6, 7)},
        RuleCase{"ZeroBaseIsFixed", Rule(0, At(1999, 3, 4, 5, 6, 7), 2, 5, 0), kRadix, kNow,
                 At(1999, 3, 4, 5, 6, 7)},
        RuleCase{"NowPlain", Rule(2, At(1900, 1, 1), 0, 0, 0), kRadix, kNow, kNow},
        RuleCase{"NowSpecifiedTime", Rule(2, At(1900, 1, 1, 14, 30, 0), 6, 0, 0), kRadix, kNow,
                 At(2023, 11, 15, 14, 30, 0)},
        RuleCase{"RadixStartOfQuarter", Rule(3, At(1900, 1, 1), 3, 0, 0), kRadix, kNow,
                 At(1980, 4, 1)},
        RuleCase{"RadixSpecifiedTimeIsRadixTime",
                 Rule(3, At(1900, 1, 1, 14, 30, 0), 6, 0, 0), kRadix, kNow, kRadix},
        RuleCase{"EndOfJanuaryPlusMonth", Rule(2, {}, 0, 1, 1), kRadix, At(2023, 1, 31),
                 At(2023, 3, 3)},
        RuleCase{"EndOfJanuaryPlusMonthLeap", Rule(2, {}, 0, 1, 1), kRadix, At(2024, 1, 31),
                 At(2024, 3, 2)},
        RuleCase{"LeapDayPlusYear", Rule(3, {}, 0, 1, 2), At(1984, 2, 29), kNow, At(1985, 3, 1)},
        RuleCase{"StartOfMonthMinusDay", Rule(2, {}, 2, -1, 0), kRadix, At(2024, 3, 15),
                 At(2024, 2, 29)},
        RuleCase{"NovemberPlusTwoMonths", Rule(2, {}, 0, 2, 1), kRadix, At(2023, 11, 15, 9, 41, 7),
                 At(2024, 1, 15, 9, 41, 7)},
        RuleCase{"StartOfYearPlusSixMonths", Rule(2, {}, 5, 6, 1), kRadix, kNow, At(2023, 7, 1)},
        RuleCase{"StartOfHalfYear", Rule(2, {}, 4, 0, 0), kRadix, kNow, At(2023, 7, 1)},
        RuleCase{"AmountZeroNoNormalisation", Rule(2, {}, 0, 0, 1), kRadix, At(2023, 2, 29),
                 At(2023, 2, 29)},
        RuleCase{"UnknownBaseAllZero", Rule(4, At(1999, 3, 4), 0, 0, 0), kRadix, kNow,
                 DateTimeRecord{}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zn
