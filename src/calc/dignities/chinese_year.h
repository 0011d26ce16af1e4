// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "core/settings/calc_settings.h"

namespace zn {

// The Chinese calendar year: it starts on the day of the new moon that
// opens month 1. Months run from new-moon day to new-moon day, days counted
// at UT+8; month 11 holds the winter solstice; a year of thirteen months
// from one month 11 to the next has a leap month, the first month that holds
// no principal solar term (the Sun at a multiple of 30 degrees), which takes
// the number of the month before it.

// The day number (Julian day number at UT+8) of the first day of the
// Chinese year that starts in the Gregorian year `year`; nothing when a
// search of the ephemeris failed. The Moon's parallax plays no part.
std::optional<long> ChineseNewYearDay(int year, const CalcSettings& options);

// The year's place 1..60 in the sixty-year cycle for the chart in `slot`
// (1 for 1984, 2044, 1924 ...): the year of the new year before the chart's
// local calendar day. 0 when the search failed.
int ChineseYearCycleNumber(int slot, const CalcSettings& options);
// Stem 1..10 and branch 1..12 of a cycle number 1..60.
void ChineseYearStemBranch(int cycle, int& stem, int& branch);
std::string ChineseYinYangName(int stem);
std::string ChineseElementName(int stem);
std::string ChineseAnimalName(int branch);

} // namespace zn
