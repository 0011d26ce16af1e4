// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/zone_calendar.h"

#include "core/time/julian_day.h"

#include <cmath>

namespace zn {

// Derives month lengths, weekdays and n-th weekdays from Julian day numbers, so the month
// arithmetic needs no table of lengths or leap years.
std::int16_t DaysInMonth(std::int16_t year, std::int16_t month)
{
    const int nextMonth = month == 12 ? 1 : month + 1;
    const int nextYear = month == 12 ? year + 1 : year;
    return static_cast<std::int16_t>(std::lround(JulianDayWithStyle(1, nextMonth, nextYear, false) -
                                                 JulianDayWithStyle(1, month, year, false)));
}

std::int16_t WeekdayOf(std::int16_t year, std::int16_t month, std::int16_t day)
{
    const double jd = JulianDayWithStyle(static_cast<float>(day), month, year, false);
    // Julian days begin at noon, so midnight ends in .5. For 2000 January 1, 2451544.5 becomes
    // 2451546, whose remainder 6 is Saturday.
    const auto whole = static_cast<long long>(std::floor(jd + 1.5));
    return static_cast<std::int16_t>(((whole % 7) + 7) % 7);
}

std::int16_t WeekOfMonthCode(std::int16_t day, std::int16_t daysInMonth)
{
    if (day > daysInMonth - 7)
        return 5;
    return static_cast<std::int16_t>((day - 1) / 7 + 1);
}

std::int16_t NthWeekdayOfMonth(std::int16_t year, std::int16_t month, std::int16_t weekday,
                               std::int16_t n)
{
    int d = weekday - WeekdayOf(year, month, 1);
    if (d < 0)
        d += 7;
    int day = 1 + d + 7 * (n - 1);
    const int days = DaysInMonth(year, month);
    // The fifth Sunday of February 2023 first comes out as 33; one step back gives 26.
    while (day > days)
        day -= 7;
    return static_cast<std::int16_t>(day);
}

} // namespace zn
