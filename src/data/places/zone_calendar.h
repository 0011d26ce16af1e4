// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

namespace zn {

// Calendar helpers of the zone table editor, which turns rules such as "the
// last Sunday of March" into dates. Dates before 1582 October 15 are Julian,
// later ones Gregorian.

// Days in a month: 31 for 2023-03, 29 for 2024-02, 28 for 1900-02.
std::int16_t DaysInMonth(std::int16_t year, std::int16_t month);

// Day of the week: 0 Sunday, 1 Monday ... 6 Saturday.
std::int16_t WeekdayOf(std::int16_t year, std::int16_t month, std::int16_t day);

// Which of its kind a day is in its month: 1..4, or 5 when it is among the
// last seven days (the last such weekday): day 25 of a 31-day month is 5,
// day 24 is 4.
std::int16_t WeekOfMonthCode(std::int16_t day, std::int16_t daysInMonth);

// The day of the n-th weekday of a month (weekday 0 Sunday ... 6 Saturday,
// n 1..5); n = 5, or an n beyond the month, gives the last such weekday:
// (2023, 3, 0, 5) = 26, (2023, 4, 0, 1) = 2.
std::int16_t NthWeekdayOfMonth(std::int16_t year, std::int16_t month, std::int16_t weekday,
                               std::int16_t n);

} // namespace zn
