// SPDX-License-Identifier: AGPL-3.0-or-later
#include <string>

#include "calc/directions/directions_env.h"
#include "calc/directions/zodiacal_releasing.h"
#include "core/tables/vocabulary.h"
#include "core/time/date_text.h"

namespace zn::test {
namespace {

constexpr int kSlot = 5;

class ReleasingTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        InitVocabulary();
        ASSERT_FALSE(SignNames[1].empty()) << "needs the Debian ephemeris files";
        InitZodiacalReleasing("Spirit");
        CalcChartSlot& c = ChartSlot(kSlot);
        c.EphemerisJulianDay = 2447000.25; // 6:00 of its day
        c.Chart.Details.Zone.hours = 0;
    }

    // Sun, Moon and Ascendant of the test chart.
    static void Place(double sun, double moon, double asc)
    {
        CalcChartSlot& c = ChartSlot(kSlot);
        c.Longitude[ptSun] = sun;
        c.Longitude[ptMoon] = moon;
        c.Longitude[ptAscendant] = asc;
    }

    static const ReleasingPeriod& Period(int level, int i)
    {
        return ZodiacalReleasing.Periods.at(static_cast<std::size_t>(level))
            .at(static_cast<std::size_t>(i));
    }
    static int Count(int level)
    {
        return ZodiacalReleasing.Count.at(static_cast<std::size_t>(level));
    }
    static int Selected(int level)
    {
        return ZodiacalReleasing.Selected.at(static_cast<std::size_t>(level));
    }
};

TEST_F(ReleasingTest, PeriodLengths)
{
    double level1 = 0, level2 = 0;
    for (int s = 1; s <= 12; ++s) {
        level1 += ZodiacalReleasing.PeriodDays[s][1];
        level2 += ZodiacalReleasing.PeriodDays[s][2];
    }
    EXPECT_EQ(level1, 75960);
    EXPECT_EQ(level2, 6330);
    EXPECT_EQ(ZodiacalReleasing.PeriodDays[1][4], 3.125);
    EXPECT_EQ(ZodiacalReleasing.PeriodDays[11][3], 75);
    EXPECT_DOUBLE_EQ(ZodiacalReleasing.PeriodDays[2][4], 20.0 / 12);
}

// A night chart (the Sun below the horizon): Fortune = Asc + (Sun - Moon),
// Spirit = Asc - (Sun - Moon), each rounded to a whole degree before its
// sign is taken.
TEST_F(ReleasingTest, StartSignFromTheLots)
{
    struct Case {
        const char* name;
        double sun, moon, asc;
        const char* start;
        int sign;
    };
    for (const Case& c : {
             // Fortune 15.2 Leo, Spirit 29.6 Leo: 135 and 150 fall in two signs.
             Case{"SpiritLeo", 242.4, 249.6, 142.4, "Spirit", 5},
             // Spirit 29.4 Leo rounds to 149: both in Leo, so the sign after.
             Case{"SpiritVirgo", 242.3, 249.4, 142.3, "Spirit", 6},
             Case{"FortuneLeo", 242.3, 249.4, 142.3, "Fortune", 5},
             // The Sun exactly opposite the Ascendant is below: Spirit 330.
             Case{"SunOnTheDescendant", 190, 150, 10, "Spirit", 12},
             // A day chart swaps the lots: Spirit = Asc + (Sun - Moon) = 50.
             Case{"DayChart", 250, 210, 10, "Spirit", 2},
             Case{"FixedSign", 250, 210, 10, "Gemini", 3},
         }) {
        Place(c.sun, c.moon, c.asc);
        ASSERT_TRUE(SetReleasingStart(c.start));
        EXPECT_EQ(ComputeReleasingStartSign(kSlot), c.sign) << c.name;
    }
}

TEST_F(ReleasingTest, StartTexts)
{
    EXPECT_FALSE(SetReleasingStart("spirit")); // exact spelling only
    EXPECT_EQ(ReleasingStartText(), "Spirit");
    EXPECT_TRUE(SetReleasingStart("Capricorn"));
    EXPECT_EQ(ReleasingStartText(), "Capricorn");
    EXPECT_EQ(ReleasingStartText(rsFortune), "Fortune");
    EXPECT_EQ(ReleasingStartText(rsFixedSign, 2), "Taurus");
    EXPECT_EQ(ReleasingStartText(7), "");
    EXPECT_FALSE(SetReleasingStart("Ophiuchus"));
    EXPECT_EQ(ZodiacalReleasing.StartKind, rsSpirit);
    EXPECT_EQ(ZodiacalReleasing.FixedSign, 10); // kept
    // At start-up an unknown text also resets the fixed sign.
    InitZodiacalReleasing("Ophiuchus");
    EXPECT_EQ(ReleasingStartText(), "Spirit");
    EXPECT_EQ(ZodiacalReleasing.FixedSign, 1);
}

// Inside an Aquarius period the twelve signs from Aquarius take 6330 days;
// the thirteenth would be Aquarius again and is released to Leo.
TEST_F(ReleasingTest, LoosingOfTheBond)
{
    ZodiacalReleasing.TargetJD = 0;
    GenerateReleasingPeriods(2, 11, 1000, 1000 + 10800, false);
    ASSERT_GT(Count(2), 13);
    const int expected[] = {11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 5, 6, 7, 8, 9, 10, 11, 12, 1};
    ASSERT_EQ(Count(2), 21);
    double sum = 0;
    for (int i = 1; i <= Count(2); ++i) {
        EXPECT_EQ(Period(2, i).Sign, expected[i - 1]) << i;
        EXPECT_EQ(Period(2, i).LoosingOfBond, i == 13) << i;
        EXPECT_EQ(Period(2, i).StartJD, i == 1 ? 1000 : Period(2, i - 1).EndJD);
        if (i <= 12)
            sum += Period(2, i).EndJD - Period(2, i).StartJD;
    }
    EXPECT_EQ(sum, 6330);
    // The last period is the first to reach the parent's end.
    EXPECT_GE(Period(2, Count(2)).EndJD, 11800);
    EXPECT_LT(Period(2, Count(2) - 1).EndJD, 11800);

    std::int16_t sign = 7;
    EXPECT_FALSE(ApplyLoosingOfBond(sign));
    EXPECT_EQ(sign, 7);
    sign = 10;
    EXPECT_TRUE(ApplyLoosingOfBond(sign));
    EXPECT_EQ(sign, 4);
}

TEST_F(ReleasingTest, TargetSelectsThePeriodThatHoldsIt)
{
    // A target exactly at the end of the first period selects the second.
    ZodiacalReleasing.TargetJD = 1000 + 5400;
    GenerateReleasingPeriods(1, 1, 1000, 1000 + 54786.3, true);
    EXPECT_EQ(Selected(1), 2);
    // A target before the start selects nothing and keeps the old choice.
    ZodiacalReleasing.Selected[1] = 7;
    ZodiacalReleasing.TargetJD = 900;
    GenerateReleasingPeriods(1, 1, 1000, 1000 + 54786.3, true);
    EXPECT_EQ(Selected(1), 7);
    // Level 1 covers 150 years.
    EXPECT_GE(Period(1, Count(1)).EndJD, 1000 + 54786.3);

    // Drawn in automatic mode: every level holds the target.
    Place(242.4, 249.6, 142.4); // Spirit in Leo
    ResetReleasingSelection();
    ZodiacalReleasing.TargetText = "";
    PrepareReleasingPeriods(kSlot);
    const double target = ZodiacalReleasing.TargetJD;
    EXPECT_DOUBLE_EQ(target, 2447000.25 + 18262.1099535);
    EXPECT_EQ(Period(1, 1).Sign, 5);
    for (int level = 1; level <= 4; ++level) {
        ASSERT_GT(Selected(level), 0) << level;
        const ReleasingPeriod& p = Period(level, Selected(level));
        EXPECT_LE(p.StartJD, target);
        EXPECT_GT(p.EndJD, target);
        if (level > 1) {
            EXPECT_EQ(Period(level, 1).Sign, Period(level - 1, Selected(level - 1)).Sign);
        }
    }
}

TEST_F(ReleasingTest, TargetDateTexts)
{
    // A date at the chart's own time of day; an unreadable text keeps the
    // fifty-year target, without a message.
    const double j = 2447000.25;
    EXPECT_DOUBLE_EQ(ReleasingTarget(j, "1 Jan 2000"), 2451544.5 + 0.75);
    EXPECT_DOUBLE_EQ(ReleasingTarget(j, "not a date"), j + 18262.1099535);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(ReleasingTest, ClicksChooseAPeriod)
{
    Place(242.4, 249.6, 142.4);
    ResetReleasingSelection();
    PrepareReleasingPeriods(kSlot);
    const int level3 = Selected(3);
    // A click on the level-3 date column (6) of period 2 (row 4).
    SelectReleasingPeriod(6, 4);
    EXPECT_FALSE(ZodiacalReleasing.AutoSelect);
    EXPECT_EQ(Selected(3), 2);
    EXPECT_EQ(Selected(4), 0);
    PrepareReleasingPeriods(kSlot);
    EXPECT_EQ(Selected(3), 2);
    EXPECT_NE(level3, 0);
    EXPECT_EQ(Period(4, 1).Sign, Period(3, 2).Sign);
    EXPECT_EQ(Period(4, 1).StartJD, Period(3, 2).StartJD);
    EXPECT_EQ(Selected(4), 0);

    // A click on level 1 empties levels 3 and 4 and shows level 2 unchosen.
    SelectReleasingPeriod(2, 3);
    EXPECT_EQ(Selected(1), 1);
    EXPECT_EQ(Count(3), 0);
    EXPECT_EQ(Count(4), 0);
    PrepareReleasingPeriods(kSlot);
    EXPECT_EQ(Period(2, 1).Sign, Period(1, 1).Sign);
    EXPECT_EQ(Period(2, 1).StartJD, Period(1, 1).StartJD);
    EXPECT_EQ(Selected(2), 0);
    EXPECT_EQ(Count(3), 0);
}

TEST_F(ReleasingTest, DateTexts)
{
    ZodiacalReleasing.ChartSlot = kSlot;
    ChartSlot(kSlot).Chart.Details.Zone.hours = 5; // five hours west
    // 2451545.0 is 1 Jan 2000 12:00; local 07:00.
    EXPECT_EQ(ReleasingDateText(2451545.0, false), FormatDateText(1, 1, 2000));
    EXPECT_EQ(ReleasingDateText(2451545.0, true),
              FormatDateText(1, 1, 2000) + ", " + FormatTimeText(7, 0, 0));
}

} // namespace
} // namespace zn::test
