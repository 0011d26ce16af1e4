// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/time/julian_day.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace zn {
namespace {

// Julian days of calendar dates, from Meeus, Astronomical Algorithms (2nd
// ed.), example 7.a, example 7.b and table 7.a, and the reform boundary.
struct PublishedDay {
    const char* name;
    float day; // with the time of day as fraction
    int month;
    int year;
    double jd;
};

void PrintTo(const PublishedDay& c, std::ostream* os)
{
    *os << c.name;
}

class PublishedJulianDay : public testing::TestWithParam<PublishedDay> {};

TEST_P(PublishedJulianDay, FromDate)
{
    const auto& p = GetParam();
    // The day is single precision, so a fraction such as .81 carries ~1e-7.
    EXPECT_NEAR(JulianDayWithStyle(p.day, p.month, p.year, false), p.jd, 1e-6);
}

// Runs the same table backwards, so each row checks both directions of the conversion.
TEST_P(PublishedJulianDay, BackToDate)
{
    const auto& p = GetParam();
    float day = 0;
    int month = 0, year = 0;
    DateOfJulianDay(p.jd, day, month, year);
    EXPECT_EQ(year, p.year);
    EXPECT_EQ(month, p.month);
    // Looser than the forward check because the day comes back as a float, whose steps near 30 are
    // about 2e-6.
    EXPECT_NEAR(day, p.day, 1e-5);
}

// Julian days begin at noon, so a date at 0h ends in .5 and day 1.5 gives a whole number. Years
// are astronomical, with a year 0, so -4712 is 4713 BC. 4 and 15 October 1582 are neighbours,
// exactly one day apart.
INSTANTIATE_TEST_SUITE_P(Meeus, PublishedJulianDay,
                         testing::Values(PublishedDay{"Sputnik", 4.81f, 10, 1957, 2436116.31},
                                         PublishedDay{"Year333Julian", 27.5f, 1, 333, 1842713.0},
                                         PublishedDay{"J2000", 1.5f, 1, 2000, 2451545.0},
                                         PublishedDay{"LastJulianDay", 4.0f, 10, 1582, 2299159.5},
                                         PublishedDay{"FirstGregorianDay", 15.0f, 10, 1582,
                                                      2299160.5},
                                         PublishedDay{"Year1600", 1.0f, 1, 1600, 2305447.5},
                                         PublishedDay{"Year1900", 1.0f, 1, 1900, 2415020.5},
                                         PublishedDay{"Year1988", 19.5f, 6, 1988, 2447332.0},
                                         PublishedDay{"Year837", 10.3f, 4, 837, 2026871.8},
                                         PublishedDay{"Minus123", 31.0f, 12, -123, 1676496.5},
                                         PublishedDay{"Minus122", 1.0f, 1, -122, 1676497.5},
                                         PublishedDay{"Minus1000", 12.5f, 7, -1000, 1356001.0},
                                         PublishedDay{"Minus1001", 17.9f, 8, -1001, 1355671.4},
                                         PublishedDay{"Minus584", 28.63f, 5, -584, 1507900.13},
                                         PublishedDay{"Epoch", 1.5f, 1, -4712, 0.0}),
                         test::NameOfCase{});

TEST(JulianDay, WholeDayFormsAgree)
{
    // Exact comparison is sound here: at 0h and at noon the values are multiples of one half,
    // which a double holds without rounding.
    EXPECT_EQ(JulianDayOfDate(15, 10, 1582), 2299160.5);
    EXPECT_EQ(JulianDayOfDate(4, 10, 1582), 2299159.5);
    EXPECT_EQ(JulianDayOfDate(1, 1, 2000), 2451544.5);
    EXPECT_EQ(JulianDayOfDateTime(1, 1, 2000, 12), 2451545.0);
    EXPECT_EQ(JulianDayOfDateRecord(DateRecord{2000, 1, 1}), 2451544.5);
    EXPECT_EQ(JulianCenturies1900(2415020.0), 0.0);
    // 2451545 - 2415020 = 36525 days, one Julian century.
    EXPECT_EQ(JulianCenturies1900(2451545.0), 1.0);
}

TEST(JulianDay, InvertedCalendarChoice)
{
    // 1 January 2000 in the Julian calendar is 14 January 2000 Gregorian.
    EXPECT_EQ(JulianDayWithStyle(1, 1, 2000, true), 2451544.5 + 13);
    // 4 October 1582 taken as Gregorian is 24 September in the Julian calendar.
    EXPECT_EQ(JulianDayWithStyle(4, 10, 1582, true), 2299159.5 - 10);
    float day = 0;
    int month = 0, year = 0;
    // The same Julian day read both ways: the first Gregorian day, 15 October, is 5 October when
    // counted on in the Julian calendar.
    DateOfJulianDay(2299160.5, day, month, year, true);
    EXPECT_EQ((std::array{static_cast<int>(day), month, year}), (std::array{5, 10, 1582}));
    DateOfJulianDay(2299160.5, day, month, year, false);
    EXPECT_EQ((std::array{static_cast<int>(day), month, year}), (std::array{15, 10, 1582}));
}

TEST(JulianDay, GregorianTestUsesTheDayFraction)
{
    EXPECT_TRUE(IsGregorianDate(1582, 10, 15));
    EXPECT_FALSE(IsGregorianDate(1582, 10, 14));
    // The day may carry the time of day, and 14.9 is still before the 15th. Rounding it first
    // would move the change of calendar forward.
    EXPECT_FALSE(IsGregorianDate(1582, 10, 14.9));
    EXPECT_TRUE(IsGregorianDate(1583, 1, 1));
    EXPECT_FALSE(IsGregorianDate(-43, 3, 15));
}

TEST(JulianDay, YearZeroIsOneBC)
{
    float day = 0;
    int month = 0, year = 0;
    // Year 0 is passed in and comes back as 0; neither direction skips it.
    DateOfJulianDay(JulianDayOfDate(1, 3, 0), day, month, year);
    EXPECT_EQ((std::array{static_cast<int>(day), month, year}), (std::array{1, 3, 0}));
    // Year 0 is a Julian leap year: 29 February exists.
    EXPECT_EQ(JulianDayOfDate(1, 3, 0) - JulianDayOfDate(28, 2, 0), 2);
}

TEST(DateTimeOfJulianDay, EverySecondOfADayComesBack)
{
    const double midnight = JulianDayOfDate(17, 12, 2026);
    for (int s = 0; s < 86400; ++s) {
        // s / 86400.0 is mostly inexact, and doubles near this Julian day are about 40
        // microseconds apart. The value can therefore lie just below the second it stands for,
        // where plain truncation would return s - 1.
        const DateTimeRecord r = DateTimeOfJulianDay(midnight + s / 86400.0);
        const int back = r.hour * 3600 + r.minute * 60 + r.second;
        // ASSERT stops at the first bad second instead of reporting up to 86400 of them.
        ASSERT_EQ(back, s);
        ASSERT_EQ((std::array<int, 3>{r.year, r.month, r.day}), (std::array{2026, 12, 17}));
    }
}

TEST(DateTimeOfJulianDay, TruncatesGenuineFractionsAndCarriesMidnight)
{
    const double noon = JulianDayOfDateTime(31, 12, 1999, 12);
    // 0.6 seconds past noon stays at second 0 and 0.4 before it gives 59, so real fractions are
    // cut off. The 1e-9 days used below are only about 0.09 milliseconds and count as rounding
    // noise, which is carried up.
    EXPECT_EQ(DateTimeOfJulianDay(noon + 0.6 / 86400).second, 0);
    EXPECT_EQ(DateTimeOfJulianDay(noon - 0.4 / 86400).second, 59);
    // A hair below midnight is the next day's 0:00:00, not 23:59:59 or 24:00.
    const DateTimeRecord r = DateTimeOfJulianDay(JulianDayOfDate(1, 1, 2000) - 1e-9);
    EXPECT_EQ(r, (DateTimeRecord{{2000, 1, 1}, 0, 0, 0}));
    // Before the reform and before year 1.
    EXPECT_EQ(DateTimeOfJulianDay(2299159.5 + 0.75), (DateTimeRecord{{1582, 10, 4}, 18, 0, 0}));
    EXPECT_EQ(DateTimeOfJulianDay(JulianDayOfDateTime(15, 3, -43, 6.5)),
              (DateTimeRecord{{-43, 3, 15}, 6, 30, 0}));
}

TEST(DateTimeOfJulianDay, LocalTimeTakesZoneAndDeltaT)
{
    // Worked for New York: 0h minus 5 hours is 19:00:00 on 31 December, and 64 seconds less is
    // 18:58:56.
    const double jd = JulianDayOfDateTime(1, 1, 2000, 0);
    // Adelaide in summer (-10.5 hours) is 10:30 on the same day.
    EXPECT_EQ(LocalDateTimeOfJulianDay(jd, -10.5f, 0), (DateTimeRecord{{2000, 1, 1}, 10, 30, 0}));
    // New York (+5) is the evening before; 64 s of Delta T moves it back.
    EXPECT_EQ(LocalDateTimeOfJulianDay(jd, 5.0f, 64.0 / 86400),
              (DateTimeRecord{{1999, 12, 31}, 18, 58, 56}));
}

TEST(ChartRecordJulianDay, AppliesZoneAndStyle)
{
    const DateTimeRecord when{{2000, 1, 1}, 12, 0, 0};
    EXPECT_NEAR(ChartRecordJulianDay(when, 0.0f, 0), 2451545.0, 1e-6);
    // Ten and a half hours east: Universal Time is 01:30.
    EXPECT_NEAR(ChartRecordJulianDay(when, -10.5f, 0), 2451545.0 - 10.5 / 24, 1e-6);
    // Style 2 reads the date as Julian. 1 January 2000 is then the Gregorian 14 January, so the
    // Julian day is 13 higher.
    EXPECT_NEAR(ChartRecordJulianDay(when, 0.0f, 2), 2451545.0 + 13, 1e-6); // Old Style
    EXPECT_NEAR(ChartRecordJulianDay(when, 0.0f, 1), 2451545.0, 1e-6);      // redundant
    // This overload takes moment, zone and style from the chart record, and both corrections apply
    // together: 13 days on for the style, 10.5 hours back for the zone.
    ChartDetails details;
    details.DateTime = when;
    details.Zone = MakeZoneRecord(-10.5f, "AEST");
    details.CalendarStyle = 2;
    EXPECT_NEAR(ChartRecordJulianDay(details), 2451545.0 + 13 - 10.5 / 24, 1e-9);
    // Before the reform style 1 does change the result: 1 January 1500 read as Gregorian comes
    // nine days before the Julian date of the same name.
    const DateTimeRecord early{{1500, 1, 1}, 0, 0, 0};
    EXPECT_NEAR(ChartRecordJulianDay(early, 0.0f, 1), JulianDayOfDate(1, 1, 1500) - 9, 1e-6);
}

TEST(ChartRecordJulianDay, ReformIsDecidedOnTheCivilDateBeforeTimeAndZone)
{
    // 15 Oct 1582 (the first Gregorian day) is JD 2299160.5 at 0h UT; 4 Oct
    // 1582 (the last Julian day) is JD 2299159.5.
    const DateTimeRecord firstGregorian{{1582, 10, 15}, 1, 0, 0};
    // 01:00 minus 2 hours is 23:00 UT on the day before. Choosing the calendar from that shifted
    // date would treat it as Julian and put the result days off.
    EXPECT_NEAR(ChartRecordJulianDay(firstGregorian, -2.0f, 0), 2299160.5 - 1.0 / 24, 1e-9)
        << "two hours east: UT falls before midnight, still the Gregorian day";
    const DateTimeRecord lastJulian{{1582, 10, 4}, 23, 0, 0};
    // 23 hours plus 5 are 28, counted from 0h of 4 October; the calendar must not change as
    // midnight is passed.
    EXPECT_NEAR(ChartRecordJulianDay(lastJulian, 5.0f, 0), 2299159.5 + 28.0 / 24, 1e-9)
        << "five hours west: UT falls after midnight, still the Julian day";
}

TEST(ChartRecordJulianDay, EverySecondOfALateDayComesBackInUniversalTime)
{
    // Adelaide summer time (-10.5 hours): Universal Time is 10.5 hours earlier.
    for (int s = 0; s < 86400; s += 7) {
        const DateTimeRecord local{{2026, 12, 31},
                                   static_cast<std::uint8_t>(s / 3600),
                                   static_cast<std::uint8_t>(s / 60 % 60),
                                   static_cast<std::uint8_t>(s % 60)};
        const DateTimeRecord ut = DateTimeOfJulianDay(ChartRecordJulianDay(local, -10.5f, 0));
        // Local times before 10:30 fall on the 30th in Universal Time and count as negative
        // seconds. Local midnight is 13:30 there: 48600 - 86400 = -37800, which is s - 37800 for s
        // = 0.
        const int back = (ut.day == 31 ? 0 : -86400) + ut.hour * 3600 + ut.minute * 60 + ut.second;
        ASSERT_EQ(back, s - 37800) << s;
    }
}

struct HoursCase {
    const char* name;
    double hours;
    double time;
    std::array<int, 3> date; // day, month, year
    double expectedTime;
    std::array<int, 3> expectedDate;
};

void PrintTo(const HoursCase& c, std::ostream* os)
{
    *os << c.name;
}

class AddHoursToDateCase : public testing::TestWithParam<HoursCase> {};

TEST_P(AddHoursToDateCase, CarriesWholeDays)
{
    const auto& c = GetParam();
    double time = c.time;
    int day = c.date[0], month = c.date[1], year = c.date[2];
    // Time and date are updated in place, so the case's values are copied into locals first.
    AddHoursToDate(c.hours, time, day, month, year);
    EXPECT_NEAR(time, c.expectedTime, 1e-9);
    // The closeness check alone would accept a tiny negative time; these two bounds hold the
    // result to 0 up to but not including 24.
    EXPECT_GE(time, 0.0);
    EXPECT_LT(time, 24.0);
    EXPECT_EQ((std::array{day, month, year}), c.expectedDate);
}

// 1:00 minus 50 hours is -49; three days of 24 hours bring it to 23:00 on 30 December. In the last
// row, 24 - 1e-15 rounds to exactly 24 in a double, so a simple wrap would give hour 24 of the day
// before; expected is 0 on the same day.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddHoursToDateCase,
    testing::Values(HoursCase{"IntoNextDay", 2, 23, {10, 6, 2024}, 1, {11, 6, 2024}},
                    HoursCase{"IntoDayBefore", -2, 1, {10, 6, 2024}, 23, {9, 6, 2024}},
                    HoursCase{"SameDay", 1.5, 10, {10, 6, 2024}, 11.5, {10, 6, 2024}},
                    HoursCase{"IntoNewYear", 2, 23, {31, 12, 1999}, 1, {1, 1, 2000}},
                    HoursCase{"BackToLeapDay", -2, 1, {1, 3, 2000}, 23, {29, 2, 2000}},
                    HoursCase{"AcrossReform", 2, 23, {4, 10, 1582}, 1, {15, 10, 1582}},
                    HoursCase{"SeveralDaysBack", -50, 1, {2, 1, 2000}, 23, {30, 12, 1999}},
                    HoursCase{"HairBelowMidnight", -1e-15, 0, {2, 1, 2000}, 0, {2, 1, 2000}}),
    test::NameOfCase{});

// The second argument is the length of the cycle and the third its lowest value: with 12 and 1, as
// for months, 0 becomes 12 and 13 becomes 1. Values several turns away are brought back too: -725
// + 3 * 360 = 355.
TEST(WrapToRange, RaisesThenWraps)
{
    EXPECT_EQ(WrapToRange(-1, 360, 0), 359.0f);
    EXPECT_EQ(WrapToRange(370, 360, 0), 10.0f);
    EXPECT_EQ(WrapToRange(0, 12, 1), 12.0f);
    EXPECT_EQ(WrapToRange(13, 12, 1), 1.0f);
    EXPECT_EQ(WrapToRange(-725, 360, 0), 355.0f);
}

} // namespace
} // namespace zn
