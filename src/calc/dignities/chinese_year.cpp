// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dignities/chinese_year.h"

#include <array>
#include <cmath>
#include <vector>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/dignities/planetary_hours.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/time_searches.h"
#include "core/basic/numeric.h"
#include "core/time/julian_day.h"

namespace zn {

namespace {

// Finds the day of the Chinese new year and, from it, a chart's place in the sixty-year cycle.
// Searches run in ephemeris time, while months are compared as whole Beijing days, with BeijingDay
// and BeijingDayStart converting between the two. ChineseNewYearDay lists the new-moon days
// between two winter-solstice months and picks the new year from them. A failed search travels up
// as an empty value and becomes cycle number 0.
constexpr double kBeijing = 8.0 / 24;

// Julian days begin at noon, so the half day moves the change to midnight. UT 2451544.5 plus 1/3
// plus 0.5 is 2451545.33, giving day 2451545, which began at 16:00 UT.
long BeijingDay(double jdTT)
{
    const double ut = jdTT - DeltaT(jdTT);
    return static_cast<long>(std::floor(ut + kBeijing + 0.5));
}

// The ephemeris-time moment at which Beijing day n begins.
double BeijingDayStart(long day)
{
    const double ut = static_cast<double>(day) - 0.5 - kBeijing;
    return ut + DeltaT(ut);
}

// The searches without the Moon's parallax, in the tropical zodiac.
CalcSettings SearchOptions(CalcSettings options)
{
    options.parallax = false;
    options.ayanamsa = 1;
    return options;
}

std::optional<double> NewMoon(double jdTT, int direction, const CalcSettings& options)
{
    const LunarPhaseResult phase = FindLunarPhase(jdTT, 0, 0, -1, 0, direction, 0, options);
    if (phase.failed)
        return std::nullopt;
    return phase.phaseJD;
}

// The Beijing day on which the month holding the winter solstice of
// `year` begins.
std::optional<long> Month11Start(int year, const CalcSettings& options)
{
    const double december = JulianDayOfDate(1, 12, year);
    const TimeSearchResult solstice =
        FindLongitudeTime(3, december, 270, 1, 0, 0, 0, nullptr, options);
    if (solstice.failed)
        return std::nullopt;
    const long day = BeijingDay(solstice.jd);
    // Searching back from the start of the next day includes a new moon that falls later on the
    // solstice day itself.
    const std::optional<double> moon = NewMoon(BeijingDayStart(day + 1), -1, options);
    if (!moon)
        return std::nullopt;
    return BeijingDay(*moon);
}

// The 30-degree sector of the Sun as the Beijing day begins: 275 degrees is sector 9.
std::optional<int> SunSector(long day)
{
    PointRecord sun;
    std::string error;
    if (SwissEphCalc(BeijingDayStart(day), 0, kSweFlagsSpeed, sun, error) < 0)
        return std::nullopt;
    return static_cast<int>(std::floor(ModReal(sun.longitude, 360) / 30));
}

} // namespace

std::optional<long> ChineseNewYearDay(int year, const CalcSettings& settings)
{
    const CalcSettings options = SearchOptions(settings);
    const std::optional<long> first = Month11Start(year - 1, options);
    const std::optional<long> next = Month11Start(year, options);
    if (!first || !next)
        return std::nullopt;
    // The new-moon days from one month 11 to the next.
    std::vector<long> months{*first};
    while (months.back() < *next && months.size() < 16) {
        // The new moon lies within the first day of its month, so starting 1.5 days after that day
        // begins cannot find it again.
        const std::optional<double> moon =
            NewMoon(BeijingDayStart(months.back()) + 1.5, 1, options);
        if (!moon)
            return std::nullopt;
        months.push_back(BeijingDay(*moon));
    }
    // The chain has to land exactly on the next month 11; otherwise the months cannot be numbered.
    if (months.back() != *next)
        return std::nullopt;
    // Entry 0 begins month 11 and entry 1 month 12, so without a leap month entry 2 is the new
    // year.
    std::size_t newYear = 2;
    if (months.size() == 14) {
        // Thirteen months: the first without a principal term is the leap
        // month; a leap 11th or 12th month puts the new year one month on.
        for (std::size_t m = 1; m + 1 < months.size(); ++m) {
            const std::optional<int> a = SunSector(months[m]);
            const std::optional<int> b = SunSector(months[m + 1]);
            if (!a || !b)
                return std::nullopt;
            // Equal sectors at the start of this month and the next mean the Sun entered no new
            // sector in between. A leap month at entry 1 or 2 pushes month 1 to entry 3; a later
            // one leaves it at 2.
            if (*a == *b) {
                if (m <= 2)
                    newYear = 3;
                break;
            }
        }
    }
    return months[newYear];
}

int ChineseYearCycleNumber(int slot, const CalcSettings& options)
{
    if (slot < 1 || slot > kChartSlots)
        return 0;
    const CalcChartSlot& chart = ChartSlot(slot);
    const double zone = chart.Chart.Details.Zone.hours;
    // Zone hours are subtracted, so a zone of 5 lies five hours behind UT. The day is the chart's
    // local one, not Beijing's.
    const long chartDay = static_cast<long>(std::floor(ChartUniversalJD(chart) - zone / 24 + 0.5));
    int year = chart.Chart.Details.DateTime.year;
    const std::optional<long> newYear = ChineseNewYearDay(year, options);
    if (!newYear)
        return 0;
    if (chartDay < *newYear)
        --year;
    // 1984 gives 1980 mod 60 = 0 and so number 1; 2024 gives 41.
    return static_cast<int>(ModReal(year - 4, 60)) + 1;
}

void ChineseYearStemBranch(int cycle, int& stem, int& branch)
{
    // Number 41 gives stem 1 and branch 5, a Yang Wood Dragon year.
    stem = (cycle - 1) % 10 + 1;
    branch = (cycle - 1) % 12 + 1;
}

std::string ChineseYinYangName(int stem)
{
    return stem % 2 == 1 ? "Yang" : "Yin";
}

std::string ChineseElementName(int stem)
{
    static const std::array<const char*, 5> kElements{"Wood", "Fire", "Earth", "Metal", "Water"};
    // Two neighbouring stems share an element: 1 and 2 are Wood, 9 and 10 Water.
    return stem >= 1 && stem <= 10 ? kElements[static_cast<std::size_t>((stem - 1) / 2)] : "";
}

std::string ChineseAnimalName(int branch)
{
    static const std::array<const char*, 12> kAnimals{"Rat",    "Ox",      "Tiger", "Rabbit",
                                                      "Dragon", "Snake",   "Horse", "Sheep",
                                                      "Monkey", "Rooster", "Dog",   "Pig"};
    return branch >= 1 && branch <= 12 ? kAnimals[static_cast<std::size_t>(branch - 1)] : "";
}

} // namespace zn
