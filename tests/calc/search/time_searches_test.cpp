// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/time_searches.h"
#include "core/settings/calc_settings.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chart/coordinates.h"
#include "calc/search/search_control.h"
#include "calc/search/search_test_env.h"
#include "core/basic/numeric.h"
#include "core/messages/event_pump.h"
#include "support/case_names.h"

namespace zn {
namespace {

using test::kMinute;
using test::TTOfUT;

class TimeSearchTest : public test::CalcTest {
  protected:
    void TearDown() override { InstallEventPump(nullptr); }

    // A tropical geocentric working slot.
    CalcChartSlot& WorkSlot()
    {
        CalcChartSlot& slot = temp_.slot();
        slot.Chart.Zodiac = kTropicalZodiac;
        slot.Chart.Coordinates = 1;
        slot.NodeType = -1;
        return slot;
    }

  private:
    TempChartSlot temp_{"test"};
};

// March equinoxes (published tables, UT): 2000 March 20 07:35 and 2001
// March 20 13:31; each within a minute.
TEST_F(TimeSearchTest, MarchEquinoxes)
{
    struct Equinox {
        int year;
        double hours;
    };
    for (const Equinox e : {Equinox{2000, 7 + 35 / 60.0}, Equinox{2001, 13 + 31 / 60.0}}) {
        const double start = TTOfUT(e.year, 2, 1, 0);
        const TimeSearchResult found =
            FindLongitudeTime(ptSun, start, 0, 1, 0, 0, 0, &WorkSlot(), CalcOptions());
        ASSERT_FALSE(found.failed) << e.year;
        EXPECT_NEAR(found.jd, TTOfUT(e.year, 3, 20, e.hours), kMinute) << e.year;
        // And the library's own crossing function agrees closely.
        char serr[AS_MAXCH] = {0};
        const double ut = swe_solcross_ut(0, start - swe_deltat(start), 0, serr);
        EXPECT_NEAR(found.jd, ut + swe_deltat(ut), 2e-5) << e.year;
    }
}

TEST_F(TimeSearchTest, LongitudeTimeBackwardsAndNearest)
{
    // From 2000 May 1 backwards to the March equinox; from March 25 the
    // nearest moment of 0 degrees is the same one.
    const double equinox = TTOfUT(2000, 3, 20, 7 + 35 / 60.0);
    const TimeSearchResult back =
        FindLongitudeTime(ptSun, TTOfUT(2000, 5, 1, 0), 0, -1, 0, 0, 0, &WorkSlot(), CalcOptions());
    ASSERT_FALSE(back.failed);
    EXPECT_NEAR(back.jd, equinox, kMinute);
    const TimeSearchResult nearest =
        FindLongitudeTime(ptSun, TTOfUT(2000, 3, 25, 0), 0, 0, 0, 0, 0, &WorkSlot(), CalcOptions());
    ASSERT_FALSE(nearest.failed);
    EXPECT_NEAR(nearest.jd, equinox, kMinute);
}

// New Moon 2000 January 6 18:14 UT and Full Moon 2000 January 21 04:40 UT
// (published phase tables), each within a minute.
TEST_F(TimeSearchTest, NewAndFullMoonOfJanuary2000)
{
    const double start = TTOfUT(2000, 1, 1, 0);
    const LunarPhaseResult newMoon = FindLunarPhase(start, 0, 0, -1, 0, 1, 0, CalcOptions());
    ASSERT_FALSE(newMoon.failed);
    EXPECT_NEAR(newMoon.phaseJD, TTOfUT(2000, 1, 6, 18 + 14 / 60.0), kMinute);
    EXPECT_NEAR(newMoon.moonLongitude, newMoon.sunLongitude, 1e-4);

    const LunarPhaseResult fullMoon = FindLunarPhase(start, 0, 0, -1, 180, 1, 0, CalcOptions());
    ASSERT_FALSE(fullMoon.failed);
    EXPECT_NEAR(fullMoon.phaseJD, TTOfUT(2000, 1, 21, 4 + 40 / 60.0), kMinute);
    EXPECT_NEAR(Norm360(fullMoon.moonLongitude - fullMoon.sunLongitude), 180, 1e-4);

    // Backwards from the full Moon's date to the new Moon before it.
    const LunarPhaseResult back =
        FindLunarPhase(fullMoon.phaseJD, 0, 0, -1, 0, -1, 0, CalcOptions());
    EXPECT_NEAR(back.phaseJD, newMoon.phaseJD, 1e-5);
    // Modulo 180, the first phase after the start is the new Moon, and
    // backwards from January 15 it is the new Moon too.
    EXPECT_NEAR(FindLunarPhase(start, 0, 0, -1, 0, 1, 1, CalcOptions()).phaseJD, newMoon.phaseJD,
                1e-5);
    EXPECT_NEAR(FindLunarPhase(TTOfUT(2000, 1, 15, 0), 0, 0, -1, 0, 1, 1, CalcOptions()).phaseJD,
                fullMoon.phaseJD, 1e-5);
}

TEST_F(TimeSearchTest, PhaseFromAGivenElongation)
{
    // Told an elongation of 100 degrees, the full Moon is guessed 80 / 360 of
    // a month ahead and lands on the real one; backwards, the one before.
    const double start = TTOfUT(2000, 1, 15, 0);
    const LunarPhaseResult ahead = FindLunarPhase(start, 0, 0, 100, 180, 1, 0, CalcOptions());
    EXPECT_NEAR(ahead.phaseJD, TTOfUT(2000, 1, 21, 4 + 40 / 60.0), kMinute);
    const LunarPhaseResult before = FindLunarPhase(start, 0, 0, 100, 180, -1, 0, CalcOptions());
    EXPECT_NEAR(before.phaseJD, TTOfUT(1999, 12, 22, 17 + 31 / 60.0), kMinute);
}

// Every crossing by the library directly: a day-by-day scan and bisection.
std::vector<double> LibraryCrossings(int body, double target, double from, double to)
{
    std::vector<double> crossings;
    auto diff = [&](double t) {
        double lon = 0, speed = 0;
        test::LibraryPosition(t, body, lon, speed);
        return Norm180(target - lon);
    };
    for (double t = from; t < to; t += 1) {
        double a = t, b = t + 1, da = diff(a), db = diff(b);
        if ((da > 0) == (db > 0) || std::fabs(da - db) > 180)
            continue;
        for (int i = 0; i < 60; ++i) {
            const double m = (a + b) / 2, dm = diff(m);
            ((dm > 0) == (da > 0) ? a : b) = m;
            if ((dm > 0) == (da > 0))
                da = dm;
        }
        crossings.push_back((a + b) / 2);
    }
    return crossings;
}

// Mars turned retrograde on 2003 July 30 near 10 Pisces and direct on
// September 29 near 0 Pisces: 335 degrees is crossed three times.
TEST_F(TimeSearchTest, ReturnScanNearAMarsStationListsThreeCrossings)
{
    const double start = TTOfUT(2003, 9, 1, 0);
    const LongitudeReturns found =
        FindLongitudeReturns(start, ptMars, 335, WorkSlot(), false, 0, 0, 5, CalcOptions());
    const std::vector<double> oracle = LibraryCrossings(SE_MARS, 335, start - 360, start + 360);
    ASSERT_EQ(oracle.size(), 3u);
    ASSERT_EQ(found.times.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(found.times[i], oracle[i], 1e-5) << i;
    EXPECT_FALSE(found.full);

    // A list with room for two holds two and says it is full.
    const LongitudeReturns two =
        FindLongitudeReturns(start, ptMars, 335, WorkSlot(), false, 0, 0, 2, CalcOptions());
    EXPECT_EQ(two.times.size(), 2u);
    EXPECT_TRUE(two.full);
}

// Mercury passes the point opposite the target within the scan: the
// difference jumps from +180 to -180 there, which is no crossing.
TEST_F(TimeSearchTest, PassingTheOppositePointIsNoCrossing)
{
    const double start = TTOfUT(2001, 5, 1, 0);
    double lon = 0, speed = 0;
    test::LibraryPosition(start + 20, SE_MERCURY, lon, speed);
    const double target = Norm360(lon + 180);
    const LongitudeReturns found =
        FindLongitudeReturns(start, ptMercury, target, WorkSlot(), false, 0, 0, 5, CalcOptions());
    const std::vector<double> oracle = LibraryCrossings(SE_MERCURY, target, start - 58, start + 58);
    ASSERT_EQ(found.times.size(), oracle.size());
    for (size_t i = 0; i < oracle.size(); ++i)
        EXPECT_NEAR(found.times[i], oracle[i], 1e-5) << i;
}

TEST_F(TimeSearchTest, ReturnScanOfTheSunFindsOneReturn)
{
    // A month after the Sun passed 280 degrees: the backward scan finds that
    // moment, both directions stop once the Sun is 2 degrees away.
    const double passed = TTOfUT(2000, 1, 1, 0);
    double lon = 0, speed = 0;
    test::LibraryPosition(passed, SE_SUN, lon, speed);
    const LongitudeReturns found =
        FindLongitudeReturns(passed + 30, ptSun, lon, WorkSlot(), false, 0, 0, 5, CalcOptions());
    ASSERT_EQ(found.times.size(), 1u);
    EXPECT_NEAR(found.times[0], passed, 1e-5);
}

TEST_F(TimeSearchTest, CrossingFoundByBothScansCountsOnce)
{
    // Started exactly on the crossing: the backward and the forward scan
    // both find it, and it is listed once.
    const double start = TTOfUT(2000, 6, 1, 0);
    double lon = 0, speed = 0;
    test::LibraryPosition(start, SE_SUN, lon, speed);
    const LongitudeReturns found =
        FindLongitudeReturns(start, ptSun, lon, WorkSlot(), false, 0, 0, 5, CalcOptions());
    ASSERT_EQ(found.times.size(), 1u);
    EXPECT_NEAR(found.times[0], start, 1e-6);
}

TEST_F(TimeSearchTest, ReturnScanStopsOnCancelWithNothingFound)
{
    const LongitudeReturns found =
        FindLongitudeReturns(TTOfUT(2003, 9, 1, 0), ptMars, 335, WorkSlot(), false, 0, 0, 5,
                             CalcOptions(), test::StopAtOnce);
    EXPECT_TRUE(found.cancelled);
    EXPECT_TRUE(found.times.empty());
}

TEST_F(TimeSearchTest, ReturnScanInASiderealZodiac)
{
    // The Moon's return to 100 degrees of the Lahiri zodiac.
    CalcChartSlot& slot = WorkSlot();
    slot.Chart.Zodiac = 3;
    const double start = TTOfUT(2010, 6, 1, 0);
    const LongitudeReturns found =
        FindLongitudeReturns(start, ptMoon, 100, slot, false, 0, 0, 5, CalcOptions());
    ASSERT_FALSE(found.times.empty());
    for (double t : found.times) {
        double lon = 0, speed = 0;
        test::LibraryPosition(t, SE_MOON, lon, speed);
        EXPECT_NEAR(Norm360(lon + ZodiacOffset(3, t, true, CalcOptions())), 100, 1e-5);
    }
}

TEST(MeanPeriodDays, Table)
{
    EXPECT_EQ(MeanPeriodDays(18), 0);
    EXPECT_EQ(MeanPeriodDays(3), 365.24219907);
    EXPECT_EQ(MeanPeriodDays(21), 6756.980682795001);
    EXPECT_EQ(MeanPeriodDays(52), 113188.557491793);
}

// The Sun's centre on the Ascendant of London is its geometric rising (no
// refraction); the library's rise function is the oracle, within a minute.
TEST_F(TimeSearchTest, SunOnTheAscendantIsItsRising)
{
    const double latitude = 51.5, longitude = 0.1; // west positive
    const double start = TTOfUT(2000, 6, 1, 0);
    const TimeSearchResult found = FindTimePointOnAngle(ptSun, start, ptAscendant, 0, 1, 0,
                                                        latitude, longitude, 0, CalcOptions());
    ASSERT_FALSE(found.failed);
    double geopos[3] = {-longitude, latitude, 0};
    double rise = 0;
    char serr[AS_MAXCH] = {0};
    swe_rise_trans(start - swe_deltat(start), SE_SUN, nullptr, SEFLG_SWIEPH,
                   SE_CALC_RISE | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION, geopos, 0, 0, &rise,
                   serr);
    EXPECT_NEAR(found.jd - swe_deltat(found.jd), rise, kMinute);
}

TEST(IterateLongitudeByDeclination, FixedPoint)
{
    const double a = 0.4, b = 10, c = 0.5;
    const double x = IterateLongitudeByDeclination(0, a, b, c);
    EXPECT_NEAR(x, (ASin(a * SinDeg(x)) / DegToRadFactor + 90) * c + b, 1e-9);
}

} // namespace
} // namespace zn
