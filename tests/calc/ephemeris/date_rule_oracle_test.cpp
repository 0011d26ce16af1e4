// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/time/date_rule.h"

#include "support/swiss_ephemeris.h"
#include <gtest/gtest.h>

#include <cmath>

namespace zn {
namespace {

// Checks EvaluateDateRule against Swiss Ephemeris calendar arithmetic, shifting 31 March 2021 at
// noon by -99 to 99 months and days, zero excepted. Each expected date goes through a Julian day
// and back, and is then rebuilt as a record for a whole-record comparison. The starting day, 31,
// makes shorter target months overflow.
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

DateRule Rule(int base, int amount, int unit)
{
    return DateRule{static_cast<std::uint8_t>(base),
                    {},
                    0,
                    static_cast<std::int16_t>(amount),
                    static_cast<std::uint8_t>(unit)};
}

// Whole months and days against the ephemeris library's own calendar
// routines, over the full range the rule dialog allows.
TEST(DateRuleAdjustment, MatchesSwissEphemerisCalendar)
{
    const DateTimeRecord from = At(2021, 3, 31, 12, 0, 0);
    for (int amount = -99; amount <= 99; ++amount) {
        if (amount == 0)
            continue;
        // Months: the same day `amount` months on, running into the next month.
        const int total = 2021 * 12 + (3 - 1) + amount;
        // Counting months from zero lets one division carry the year: -99 gives 24155, hence year
        // 2012 and month 12.
        const int y = static_cast<int>(std::floor(total / 12.0));
        const int m = total - y * 12 + 1;
        int ey = 0, em = 0, ed = 0;
        double hour = 0;
        // swe_julday takes day 31 in any month and simply counts on, so 31 April returns as 1 May
        // and 31 February 2022 as 3 March.
        swe_revjul(swe_julday(y, m, 31, 0, SE_GREG_CAL), SE_GREG_CAL, &ey, &em, &ed, &hour);
        const DateTimeRecord months = EvaluateDateRule(Rule(2, amount, 1), {}, from);
        EXPECT_EQ(months, At(ey, em, ed, 12, 0, 0)) << amount << " months";

        // A Julian day advances by one per calendar day, so the amount is added directly.
        swe_revjul(swe_julday(2021, 3, 31, 0, SE_GREG_CAL) + amount, SE_GREG_CAL, &ey, &em, &ed,
                   &hour);
        const DateTimeRecord days = EvaluateDateRule(Rule(2, amount, 0), {}, from);
        EXPECT_EQ(days, At(ey, em, ed, 12, 0, 0)) << amount << " days";
    }
}

} // namespace
} // namespace zn
