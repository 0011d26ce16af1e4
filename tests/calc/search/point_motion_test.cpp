// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/point_motion.h"
#include "core/settings/calc_settings.h"

#include <cmath>

#include <gtest/gtest.h>

#include "calc/chart/coordinates.h"
#include "calc/search/search_control.h"
#include "calc/search/search_test_env.h"
#include "calc/search/time_searches.h"
#include "core/basic/numeric.h"
#include "core/messages/event_pump.h"
#include "support/case_names.h"

namespace zn {
namespace {

using test::kMinute;
using test::TTOfUT;

// Shared base for the tests that need the CalcTest environment. Its TearDown installs a null event
// pump after each test, so no pump outlives the test that set it.
class PointMotionTest : public test::CalcTest {
  protected:
    void TearDown() override { InstallEventPump(nullptr); }
};

// Mercury's stations of 2000 (published station tables, UT): retrograde
// 2000 February 21 12:46 at 17 Pisces 10.7 (347.178), direct 2000 March 14
// 20:39 at 2 Pisces 46.7 (332.779).
TEST_F(PointMotionTest, MercuryStationsOf2000)
{
    // February 1 lies about three weeks before the first station, so a forward search has to meet
    // the retrograde one first.
    const double start = TTOfUT(2000, 2, 1, 0);
    const StationResult retrograde =
        FindStation(ptMercury, true, kTropicalZodiac, start, 1, CalcOptions());
    // A stationJD of 0 means that no station was found, so the test stops here instead of
    // comparing a zero date with the tables.
    ASSERT_NE(retrograde.stationJD, 0);
    // The 60.0 keeps the division in floating point; 46 / 60 in integers would be 0 and drop the
    // minutes. The tables are given to the minute, hence a tolerance of two.
    EXPECT_NEAR(retrograde.stationJD, TTOfUT(2000, 2, 21, 12 + 46 / 60.0), 2 * kMinute);
    // Pisces begins at 330, so 17 Pisces 10.7 is 330 + 17 + 10.7 / 60 = 347.178. The tolerance of
    // 0.002 degrees covers the rounding of the table to a tenth of an arc minute.
    EXPECT_NEAR(retrograde.stationLongitude, 347.178, 0.002);

    // Starting a day after the first station keeps the search from returning that same station
    // again.
    const StationResult direct =
        FindStation(ptMercury, true, kTropicalZodiac, retrograde.stationJD + 1, 1, CalcOptions());
    ASSERT_NE(direct.stationJD, 0);
    EXPECT_NEAR(direct.stationJD, TTOfUT(2000, 3, 14, 20 + 39 / 60.0), 2 * kMinute);
    EXPECT_NEAR(direct.stationLongitude, 332.779, 0.002);

    // Searching back from between the two finds the retrograde one again.
    const StationsAround around =
        FindStationsAround(ptMercury, true, kTropicalZodiac, TTOfUT(2000, 3, 1, 0), CalcOptions());
    // These compare the program's results with each other, not with the tables, so the limit can
    // be much tighter: 1e-4 day is about 9 seconds.
    EXPECT_NEAR(around.previous.stationJD, retrograde.stationJD, 1e-4);
    EXPECT_NEAR(around.next.stationJD, direct.stationJD, 1e-4);
}

// At the station the library's own speed is (nearly) zero, and the moment
// lies within a second or so of the sign change; for a slow planet and for
// the true node alike, in a sidereal zodiac too (the offset moves the
// longitude, not the moment).
struct StationCase {
    const char* name;
    // The same object in two numberings: point is passed to FindStation, body to the Swiss
    // Ephemeris when the result is checked.
    int point;
    int body;
    int zodiac;
    // Cast to int before use, so a fraction would be dropped and the search starts on January 1.
    double startYear;
};
// googletest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const StationCase& c, std::ostream* os)
{
    *os << c.name;
}
class StationOracleTest : public test::CalcTest,
                          public ::testing::WithParamInterface<StationCase> {};

TEST_P(StationOracleTest, SpeedChangesSignAtTheStation)
{
    const StationCase& c = GetParam();
    const double start = TTOfUT(static_cast<int>(c.startYear), 1, 1, 0);
    for (int direction : {1, -1}) {
        const StationResult found =
            FindStation(c.point, true, c.zodiac, start, direction, CalcOptions());
        ASSERT_NE(found.stationJD, 0) << direction;
        // Forward results must lie after the start and backward ones must not; one comparison
        // covers both directions.
        EXPECT_EQ(found.stationJD > start, direction > 0);
        double before = 0, after = 0, speedBefore = 0, speedAfter = 0;
        // 1.1574e-5 day is one second. The samples lie 3 seconds before and 1 second after the
        // result, so the sign change has to fall inside that four-second window.
        test::LibraryPosition(found.stationJD - 3 * 1.1574e-5, c.body, before, speedBefore);
        test::LibraryPosition(found.stationJD + 1 * 1.1574e-5, c.body, after, speedAfter);
        // The product is negative only if the two speeds have opposite signs, so the check holds
        // for retrograde and direct stations alike.
        EXPECT_LT(speedBefore * speedAfter, 0) << direction;
        // LibraryPosition gives tropical longitudes, so the zodiac's offset is added and the sum
        // brought back into one circle. Taking the longitude a second late does no harm, because
        // the point hardly moves at its station.
        EXPECT_NEAR(found.stationLongitude,
                    Norm360(after + ZodiacOffset(c.zodiac, found.stationJD, true, CalcOptions())),
                    1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, StationOracleTest,
    ::testing::Values(StationCase{"Jupiter 2010", ptJupiter, SE_JUPITER, kTropicalZodiac, 2010},
                      StationCase{"Pluto 1995", ptPluto, SE_PLUTO, kTropicalZodiac, 1995},
                      StationCase{"Venus sidereal", ptVenus, SE_VENUS, 3, 2001},
                      StationCase{"true node", ptNorthNode, SE_TRUE_NODE, kTropicalZodiac, 2005}),
    test::NameOfCase{});

TEST_F(PointMotionTest, PointWithoutStationGivesZero)
{
    // The Sun never stations: the stepping gives up instead of running on.
    const StationResult found =
        FindStation(ptSun, true, kTropicalZodiac, TTOfUT(2000, 1, 1, 0), 1, CalcOptions());
    // An exact comparison is right here: 0 is the marker for no result, not a computed date.
    EXPECT_EQ(found.stationJD, 0);
}

struct AccuracyCase {
    const char* name;
    int point;
    int year;
    float arcSeconds;
};
void PrintTo(const AccuracyCase& c, std::ostream* os)
{
    *os << c.name;
}
class AccuracyTest : public ::testing::TestWithParam<AccuracyCase> {};
TEST_P(AccuracyTest, Table)
{
    EXPECT_FLOAT_EQ(EphemerisAccuracy(GetParam().point, GetParam().year), GetParam().arcSeconds);
}
// The Moon's rows show how the figure depends on the year: 3 for 1700, 0.9 for 1900, 0.3 for 1980
// and 0.01 for 2010. The other rows show that it depends on the point as well: for 1700 Mars has
// 0.1 and Saturn 3.
INSTANTIATE_TEST_SUITE_P(
    Points, AccuracyTest,
    ::testing::Values(
        AccuracyCase{"Moon 1900", 1, 1900, 0.9f}, AccuracyCase{"Moon 1700", 1, 1700, 3},
        AccuracyCase{"Moon 2010", 1, 2010, 0.01f},
        AccuracyCase{"Moon 1980 just outside modern", 1, 1980, 0.3f},
        AccuracyCase{"Sun 1500", 3, 1500, 0.3f}, AccuracyCase{"Mars 1700", 7, 1700, 0.1f},
        AccuracyCase{"Saturn 1700", 9, 1700, 3}, AccuracyCase{"Saturn 1950", 9, 1950, 0.3f},
        AccuracyCase{"Uranus 2100", 10, 2100, 30}, AccuracyCase{"Pluto 1800", 12, 1800, 30},
        AccuracyCase{"Pluto 1950", 12, 1950, 1}, AccuracyCase{"Chiron 2000", 13, 2000, 30},
        AccuracyCase{"Vulcan 2000", 4, 2000, 30}),
    test::NameOfCase{});

TEST(PointCanStation, ByPointAndNodeType)
{
    // The two slots differ only in NodeType: mean keeps the default and trueNode gets -1. The
    // opposite answers for ptNorthNode therefore come from that field alone.
    CalcChartSlot mean, trueNode;
    trueNode.NodeType = -1;
    EXPECT_FALSE(PointCanStation(mean, ptNorthNode));
    EXPECT_TRUE(PointCanStation(trueNode, ptNorthNode));
    EXPECT_TRUE(PointCanStation(trueNode, ptSouthNode));
    // The lists contain neighbours with opposite answers (3 and 4, 26 and 27, 35 and 36, 48 and
    // 49, 50 and 51), so a range limit that shifts by one at these places fails the test. Accepted
    // points are tried with the mean node and refused ones with the true node, which shows that
    // the node type does not sway them.
    for (int p : {4, 5, 12, 19, 27, 35, 49, 50})
        EXPECT_TRUE(PointCanStation(mean, p)) << p;
    for (int p : {1, 2, 3, 22, 26, 36, 48, 51})
        EXPECT_FALSE(PointCanStation(trueNode, p)) << p;
}

TEST_F(PointMotionTest, MeanDailyMotion)
{
    CalcChartSlot slot;
    // Centuries count 36525 days each from JD 2415020, so 1.0 is JD 2451545, the moment given to
    // swe_calc below.
    slot.Centuries = 1.0;
    EXPECT_LT(MeanDailyMotion(slot, ptSouthNode, CalcOptions()), 0);
    // More than a full turn a day: the Midheaven goes round once in a sidereal day, which is
    // shorter than a calendar day.
    EXPECT_DOUBLE_EQ(MeanDailyMotion(slot, ptMC, CalcOptions()), 360.985647366);
    // A mean motion is the circle divided by the period in days, here about 0.524 degrees a day.
    EXPECT_DOUBLE_EQ(MeanDailyMotion(slot, ptMars, CalcOptions()), 360 / 686.979);
    EXPECT_DOUBLE_EQ(MeanDailyMotion(slot, ptMoon, CalcOptions()), 360 / 27.32158648147);
    // Hygeia has no mean period: its heliocentric speed at the slot's moment.
    double xx[6] = {0};
    char serr[AS_MAXCH] = {0};
    // SEFLG_SPEED is needed for xx[3], the daily motion in longitude, to be filled.
    swe_calc(1.0 * 36525 + 2415020, SE_AST_OFFSET + 10, SEFLG_SPEED | SEFLG_HELCTR, xx, serr);
    EXPECT_NEAR(MeanDailyMotion(slot, ptHygeia, CalcOptions()), xx[3], 1e-9);
}

// The Sun from 2000 March 1 to the equinox point, searched the way returns
// do: the first step from a large difference takes a share of the period.
TEST_F(PointMotionTest, LongitudeSearchReachesTheTarget)
{
    TempChartSlot temp("test");
    CalcChartSlot& slot = temp.slot();
    double jd = TTOfUT(2000, 3, 1, 0);
    double longitude = 0, speed = 0;
    test::LibraryPosition(jd, SE_SUN, longitude, speed);
    // Target minus present longitude, taken the short way round. The Sun stands near 341 degrees,
    // so the plain difference of about -341 becomes about +19 and the search goes forward to the
    // coming equinox.
    double difference = Norm180(0 - longitude);
    // jd and difference are passed in as the starting point and hold the result afterwards, which
    // is why both are checked below.
    ASSERT_EQ(SearchPointLongitude(slot, ptSun, jd, difference, 365.24219907, speed, 0, 0, false,
                                   CalcOptions()),
              SearchOutcome::Found);
    // A tolerance of 0 means 0.1 arc second.
    EXPECT_LE(std::fabs(difference), 0.1 / 3600);
    EXPECT_NEAR(jd, TTOfUT(2000, 3, 20, 7 + 35 / 60.0), kMinute);
}

TEST_F(PointMotionTest, LongitudeSearchWithinToleranceComputesNothing)
{
    TempChartSlot temp("test");
    CalcChartSlot& slot = temp.slot();
    // A marker far from the Sun's real place on that date (about 280 degrees); any computation of
    // the Sun into this slot would overwrite it.
    slot.Longitude[ptSun] = 123.0;
    // 50 arc seconds, which is within the tolerance of 100 passed below, so the starting moment
    // already counts as found.
    double jd = 2451545.0, difference = 50.0 / 3600;
    EXPECT_EQ(
        SearchPointLongitude(slot, ptSun, jd, difference, 365.25, 1, 0, 100, false, CalcOptions()),
        SearchOutcome::Found);
    EXPECT_EQ(jd, 2451545.0);
    EXPECT_EQ(slot.Longitude[ptSun], 123.0);
}

TEST_F(PointMotionTest, LongitudeSearchStopsOnCancel)
{
    TempChartSlot temp("test");
    double jd = 2451545.0, difference = 30;
    EXPECT_EQ(SearchPointLongitude(temp.slot(), ptSun, jd, difference, 365.25, 1, 0, 0, false,
                                   CalcOptions(), test::StopAtOnce),
              SearchOutcome::Cancelled);
}

TEST_F(PointMotionTest, LongitudeSearchStopsWhenTheProgressCallbackSaysSo)
{
    TempChartSlot temp("test");
    double jd = 2451545.0, difference = 30;
    int calls = 0;
    EXPECT_EQ(SearchPointLongitude(temp.slot(), ptSun, jd, difference, 365.25, 1, 0, 0, false,
                                   CalcOptions(),
                                   [&](std::int64_t done, std::int64_t total) {
                                       // The count of finished steps starts at 0, so it equals
                                       // calls before the increment. The first call returns true
                                       // (1 < 2) and the second false (2 < 2), which ends the
                                       // search after exactly two calls.
                                       EXPECT_EQ(done, calls);
                                       EXPECT_EQ(total, 63);
                                       return ++calls < 2;
                                   }),
              SearchOutcome::Cancelled);
    EXPECT_EQ(calls, 2);

    // Nothing of the stop is left: the same search without a callback finds
    // the target.
    jd = 2451545.0;
    // The cancelled search may have moved both variables, so they are set again to give this run
    // the same start.
    difference = 30;
    EXPECT_EQ(SearchPointLongitude(temp.slot(), ptSun, jd, difference, 365.25, 1, 0, 0, false,
                                   CalcOptions()),
              SearchOutcome::Found);
}

TEST_F(PointMotionTest, LongitudeSearchOfAStillPointFails)
{
    // A speed of 0 seeds no Newton step; every attempt gives up and the
    // search reports failure instead of dividing by zero.
    TempChartSlot temp("test");
    double jd = 2451545.0, difference = 5;
    EXPECT_EQ(SearchPointLongitude(temp.slot(), ptSun, jd, difference, 365.25, 0, 0, 0, false,
                                   CalcOptions()),
              SearchOutcome::Failed);
    EXPECT_TRUE(std::isfinite(jd));
}

TEST(SearchRunGuard, SecondSearchIsRefused)
{
    // The running state is shared by the whole program, so the test first clears what an earlier
    // one may have left.
    ResetSearchControl();
    {
        SearchRunGuard first;
        EXPECT_TRUE(first.Held());
        // A refused guard still exists as an object; callers have to ask Held() before they start
        // to search.
        SearchRunGuard second;
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(SearchRunning());
    }
    // The end of the block destroyed both guards, and the one that held the run has released it.
    EXPECT_FALSE(SearchRunning());
    SearchRunGuard again;
    EXPECT_TRUE(again.Held());
}

} // namespace
} // namespace zn
