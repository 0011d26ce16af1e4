// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>

#include <gtest/gtest.h>

#include "calc/derived/extra_points.h"
#include "calc/dynamic/dynamic_engine_env.h"
#include "calc/dynamic/dynamic_iteration.h"
#include "calc/dynamic/extra_point_groups.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/vb.h"

namespace zn {
namespace {

using test::kSecond;
using test::LibraryAt;
using test::UT;

// Compares the positions the dynamic engine computes for a moment, and the hits it refines inside
// a time step, with direct calls to the Swiss Ephemeris. UsePoints sets the points and method, At
// computes the positions of a moment into a row of the table, and Pos reads them back. Rows 0 and
// 1 serve as the two ends of a step, and RefineHit narrows down the hit between them and leaves
// its positions in row 2. Settings are changed before UsePoints, and a new set of points means
// both rows must be computed again.
class DynamicPositionsTest : public test::DynamicEngineTest {};

// An asteroid selection of Ceres alone and a star file of Regulus alone.
class CeresAndRegulus : public ExtraPointFiles {
  public:
    bool FixedStar(const std::string&, int number, StarCatalogueValues& star) override
    {
        // The file holds one star, numbered from 1; false tells the caller that there is no other.
        if (number != 1)
            return false;
        star = {152.0929625, 11.9672088, -248730, 5590, 411};
        return true;
    }
    bool FixedStarNames(const std::string&, std::vector<std::string>& names) override
    {
        // Names are counted from 1, so entry 0 is a blank placeholder, as it is in the asteroid
        // lists below.
        names = {"", "Regulus"};
        return true;
    }
    int ArabicPartCount(const std::string&) override { return -1; }
    int ArabicPartDayNightFlag(int) override { return 0; }
    bool ArabicPart(int, int, PointRecord&) override { return false; }
    bool AsteroidSelection(const std::string&, std::vector<std::string>& identifiers,
                           std::vector<std::string>& names) override
    {
        identifiers = {"", "1"};
        names = {"", "Ceres"};
        return true;
    }
};

TEST_F(DynamicPositionsTest, TransitingAsteroidsAndStarsMoveWithTheMoment)
{
    DynamicState.DynamicSwitches[dsParallelsOfDeclination] = -1;
    CeresAndRegulus files;
    DynamicPointSet& set = report->PointSet();
    set.Clear();
    const ExtraGroupTarget target{radixSlot, &set, false, 1, &calc, &files};
    int count = 0;
    // Both calls carry on the same running number: the asteroid becomes point 1 and the star point
    // 2, which are the columns read below.
    ASSERT_EQ(AddAsteroidPoints("/points/ceres.ast", target, count), 1);
    ASSERT_EQ(AddFixedStarPoints("/points/regulus.fst", target, count), 2);
    set.SetNumDPs(2);
    set.SetPositionCount(2);
    // These points come from files and not from UsePoints, so the engine data is built by hand:
    // place, point ranges, base date and radix position all have to be set before At is called.
    data = std::make_unique<DynamicDataClass>(DynamicState, calc);
    data->SetLocation(51.4779, 0);
    data->SetPointRanges(1, 2, 0);
    data->SetJulDayBase(ChartSlot(radixSlot).EphemerisJulianDay);
    data->ComputeFirstAndLastChartPoints(set, PointCount);
    data->InitializeRadixPosition(radixSlot, false);
    data->SetMethod(dmTransits);

    constexpr double kArcsec = 1.0 / 3600;
    // The library parses numbers with a decimal point from its star catalogue text, so the number
    // locale is held while it is called directly below.
    const SwissEphLocaleScope classicNumbers;
    for (const double jd : {UT(2024, 3, 20, 3.1), UT(1900, 1, 1), UT(2100, 7, 1, 12)}) {
        At(jd, 0);
        const test::LibraryPosition ceres = LibraryAt(SE_CERES, jd);
        // The difference is folded by Norm180 so that 359.9999 against 0.0001 counts as a tiny
        // error and not as a full circle.
        EXPECT_NEAR(Norm180(Pos(0, 1).Longitude - ceres.longitude), 0, kArcsec) << jd;
        EXPECT_NEAR(Pos(0, 1).LongTrav, ceres.speed, 1e-6) << jd;
        EXPECT_NEAR(Pos(0, 1).Latitude, ceres.latitude, kArcsec) << jd;
        EXPECT_NEAR(Pos(0, 1).Decl, ceres.declination, kArcsec) << jd;
        // Regulus moves by the precession, about 1.4 degrees a century.
        char name[AS_MAXCH] = "Regulus";
        double xx[6] = {};
        char serr[AS_MAXCH] = {};
        // The library writes the star's full name back into the name buffer, so the buffer needs
        // the library's full length and is filled afresh for each date.
        ASSERT_GE(swe_fixstar2_ut(name, jd, SEFLG_SWIEPH, xx, serr), 0) << serr;
        EXPECT_NEAR(Norm180(Pos(0, 2).Longitude - xx[0]), 0, kArcsec) << jd;
        EXPECT_NEAR(Pos(0, 2).Latitude, xx[1], kArcsec) << jd;
    }
    // Row 0 still holds the last date, 2100. A star left standing at its radix longitude would
    // fail here.
    EXPECT_GT(Norm180(Pos(0, 2).Longitude - set.DynP(2)->Longitude()), 1.0);
}

TEST_F(DynamicPositionsTest, TransitPositionsAreTheLibrarysAtTheMoment)
{
    DynamicState.DynamicSwitches[dsParallelsOfDeclination] = -1;
    UsePoints({{ptSun}, {ptMoon}, {ptSaturn}, {ptSun, ptMoon}});
    const double jd = UT(2024, 3, 20, 3.1);
    At(jd, 1);
    const struct {
        int index, body;
    } bodies[] = {{1, SE_SUN}, {2, SE_MOON}, {3, SE_SATURN}};
    for (const auto& b : bodies) {
        const test::LibraryPosition lib = LibraryAt(b.body, jd);
        EXPECT_NEAR(Pos(1, b.index).Longitude, lib.longitude, 1e-6) << b.body;
        EXPECT_NEAR(Pos(1, b.index).LongTrav, lib.speed, 1e-6) << b.body;
        EXPECT_NEAR(Pos(1, b.index).Latitude, lib.latitude, 1e-6) << b.body;
        EXPECT_NEAR(Pos(1, b.index).Decl, lib.declination, 2e-4) << b.body;
    }
    // The midpoint: the nearer one, moving at the mean of the two speeds.
    const auto sun = LibraryAt(SE_SUN, jd), moon = LibraryAt(SE_MOON, jd);
    // Half the signed shorter arc is added to the Sun: with the Sun at 350 and the Moon at 20 the
    // arc is 30, and the midpoint 365 becomes 5, not the far one at 185.
    const double mid = Norm360(sun.longitude + Norm180(moon.longitude - sun.longitude) / 2);
    EXPECT_NEAR(Pos(1, 4).Longitude, mid, 1e-5);
    EXPECT_NEAR(Pos(1, 4).LongTrav, (sun.speed + moon.speed) / 2, 1e-6);
    EXPECT_FALSE(IsTempChartSlotHeld(102));
}

TEST_F(DynamicPositionsTest, ConverseTransitsMirrorAboutTheBase)
{
    DynamicState.DynamicSwitches[dsConverse] = -1;
    UsePoints({{ptSun}});
    const double base = data->JulDayBase();
    At(base + 100, 0);
    // Time t is read at 2 * base - t, so 100 days after the base shows the Sun of 100 days before
    // it.
    EXPECT_NEAR(Pos(0, 1).Longitude, LibraryAt(SE_SUN, base - 100).longitude, 1e-6);
    DynamicState.DynamicSwitches[dsConverse] = 0; // fixed at the first read
    At(base + 100, 0);
    EXPECT_NEAR(Pos(0, 1).Longitude, LibraryAt(SE_SUN, base - 100).longitude, 1e-6);
}

TEST_F(DynamicPositionsTest, SecondaryProgressionsTakeADayForAYear)
{
    DynamicState.ProgressionMethod = 1;
    UsePoints({{ptSun}, {ptMars}}, dmProgressions);
    const double base = data->JulDayBase(); // ephemeris time of the radix
    // Ten tropical years of life are ten days of ephemeris, hence base + 10 in the library calls.
    // They use swe_calc, which takes ephemeris time like the base.
    At(base + 10 * kDynamicTropicalYear, 0);
    double x[6] = {};
    char serr[256] = {};
    swe_calc(base + 10, SE_SUN, SEFLG_SPEED, x, serr);
    EXPECT_NEAR(Pos(0, 1).Longitude, x[0], 1e-6);
    swe_calc(base + 10, SE_MARS, SEFLG_SPEED, x, serr);
    EXPECT_NEAR(Pos(0, 2).Longitude, x[0], 1e-6);

    // Directions always progress a day per year, whatever the method says.
    DynamicState.ProgressionMethod = 3;
    DynamicState.DirectionMethod = dmSolarArc;
    UsePoints({{ptSun}, {ptMars}}, dmDirections);
    At(base + 10 * kDynamicTropicalYear, 0);
    const CalcChartSlot& radix = ChartSlot(radixSlot);
    swe_calc(base + 10, SE_SUN, SEFLG_SPEED, x, serr);
    // The solar arc is the progressed Sun less the radix Sun. Directing adds it to every point, so
    // the Sun lands on its own progressed place and Mars moves by the same arc.
    const double solarArc = Norm360(x[0] - radix.Longitude[ptSun]);
    EXPECT_NEAR(Pos(0, 1).Longitude, x[0], 1e-6);
    EXPECT_NEAR(Pos(0, 2).Longitude, Norm360(radix.Longitude[ptMars] + solarArc), 1e-6);
}

TEST_F(DynamicPositionsTest, AgeHarmonicAndProfections)
{
    TempChartSlot work("test");
    ASSERT_TRUE(work);
    CalcChartSlot& radix = ChartSlot(radixSlot);
    // Round numbers in the radix make the harmonics easy to follow; the value replaces the
    // computed Sun for the whole test.
    radix.Longitude[ptSun] = 10;
    radix.Longitude[ptEris] = -1; // no ephemeris file: the chart has no position for it
    DynamicChartRequest r;
    r.chartClass = dmProgressions;
    r.arc = 35.5;
    DynamicState.ProgressionMethod = kProgressionAgeHarmonic;
    SetupDynamicChart(r, work.number(), radixSlot, DynamicState, calc);
    // The age is the harmonic: 10 * 35.5 = 355.
    EXPECT_NEAR(work.slot().Longitude[ptSun], 355, 1e-9);
    // The harmonic grows by one a year, so the point gains its radix longitude of 10 degrees in
    // 365.25 days.
    EXPECT_NEAR(work.slot().LongitudeSpeed[ptSun], 10 / 365.25, 1e-12);
    EXPECT_LT(work.slot().Longitude[ptEris], 0) << "a point without a position gains none";
    DynamicState.ProgressionMethod = kProgressionAgePlusOneHarmonic;
    SetupDynamicChart(r, work.number(), radixSlot, DynamicState, calc);
    // With one added to the age, 10 * 36.5 = 365, which wraps to 5.
    EXPECT_NEAR(work.slot().Longitude[ptSun], 5, 1e-9);

    // Profections at 2.5 years: 75 degrees on, declinations those of the radix.
    DynamicState.DirectionMethod = dmProfections;
    r.chartClass = dmDirections;
    r.arc = 2.5;
    r.equatorial = true;
    r.julianDay = radix.EphemerisJulianDay + 2.5;
    const DirectionArcs arcs = SetupDynamicChart(r, work.number(), radixSlot, DynamicState, calc);
    // Profections move 30 degrees, one sign, a year: 2.5 * 30 = 75. The declination arc stays 0,
    // so the declinations are left alone.
    EXPECT_EQ(arcs.direction, 75);
    EXPECT_EQ(arcs.declination, 0);
    EXPECT_LT(work.slot().Longitude[ptEris], 0) << "nor is it directed";
    EXPECT_NEAR(work.slot().Longitude[ptMars], Norm360(radix.Longitude[ptMars] + 75), 1e-9);
    EXPECT_NEAR(work.slot().Declination[ptMars], radix.Declination[ptMars], 1e-9);
}

TEST_F(DynamicPositionsTest, PointSectors)
{
    UsePoints({{ptSun}, {ptMoon}, {ptMars}, {ptJupiter}, {ptSaturn}});
    const double longitudes[] = {10, 30, 299, 300, 350};
    for (int i = 1; i <= 5; ++i)
        report->PointSet().DynPos(0, i)->Longitude = longitudes[i - 1];
    std::vector<std::int16_t> sectors;
    FindPointSectors(report->PointSet(), 1, 5, 4, {0, 1, 2, 3, 4}, {0, 30, 120, 210, 300}, 0,
                     sectors);
    // Each boundary after the first entry is where the sector of that number ends, and it belongs
    // to the next one: 30 is already in sector 2 and 299 still in 4. Sector 1 runs through 0 from
    // 300 to 30, so 300, 350 and 10 all fall in it.
    EXPECT_EQ(sectors, (std::vector<std::int16_t>{0, 1, 2, 4, 1, 1}));
}

TEST_F(DynamicPositionsTest, RunningOutOfSlotsIsAnError)
{
    UsePoints({{ptSun}});
    std::vector<std::unique_ptr<TempChartSlot>> held;
    // Seven slots, 102 to 108, are the whole temporary stock; with all of them held the engine
    // must report the lack and not compute into a chart in use.
    for (int i = 0; i < 7; ++i)
        held.push_back(std::make_unique<TempChartSlot>("hold"));
    EXPECT_EQ(CalcDynamicPositions(report->PointSet(), UT(2024, 1, 1), *data, radixSlot, 0),
              DynamicPositionsResult::NoFreeSlot);
}

// Refinement of the Sun's Aries ingress of 2024 inside a one-day step.
TEST_F(DynamicPositionsTest, RefinementReachesHalfASecondAndStopsWhenTold)
{
    UsePoints({{ptSun}});
    const double jd1 = UT(2024, 3, 20), jd2 = jd1 + 1;
    char serr[256] = {};
    const double crossing = swe_solcross_ut(0, jd1, 0, serr);
    ASSERT_GT(crossing, jd1);
    ASSERT_LT(crossing, jd2);
    At(jd1, 0);
    At(jd2, 1);
    DynamicIterationClass it;
    // The target is 0 degrees, so the Sun's longitude drops from just under 360 to just over 0
    // inside the step and the refinement has to work across that jump.
    it.InitDynamicIngress(jd1, jd2, Pos(0, 1).Longitude, Pos(1, 1).Longitude, 1, 0);
    ASSERT_EQ(it.RefineHit(report->PointSet(), *data, radixSlot), RefineResult::Hit);
    EXPECT_TRUE(it.Converges());
    // The hit ratio is a fraction of the step, turned into a date by adding that part of its
    // length to jd1.
    EXPECT_NEAR(jd1 + it.HitRatio() * (jd2 - jd1), crossing, 1 * kSecond);
    // Bisection needs 18 halvings of a day and the hit itself; the false
    // position settles in far fewer.
    EXPECT_LE(it.Evaluations(), 10);
    // The refined moment's positions are left in row 2, where the Sun may stand a hair before 360
    // as well as after 0.
    EXPECT_LT(std::fabs(Norm180(report->PointSet().DynPos2(1)->Longitude)), 1e-4);

    // A station is found by bisection: 18 halvings of the day, then the hit.
    UsePoints({{ptMercury}});
    const double s1 = UT(2024, 4, 1, 12), s2 = s1 + 1;
    // Only the speed at the end of the step is passed to InitStation, so row 0 is not needed.
    At(s2, 1);
    DynamicIterationClass station;
    station.InitStation(s1, s2, 1, Pos(1, 1).LongTrav);
    ASSERT_EQ(station.RefineHit(report->PointSet(), *data, radixSlot), RefineResult::Hit);
    // 18 halvings bring a day down to 86400 / 262144 = 0.33 second, under the half second wanted,
    // while 17 would leave 0.66. The nineteenth evaluation is the hit itself.
    EXPECT_EQ(station.Evaluations(), 19);
    // The Mercury case replaced the points, so the Sun and both ends of its step are set up again.
    UsePoints({{ptSun}});
    At(jd1, 0);
    At(jd2, 1);

    // Five halvings do not reach half a second: reported as such, with the
    // middle of the last bracket and not the caller's estimate.
    DynamicIterationClass coarse;
    coarse.InitDynamicToRadix(jd1, jd2, Pos(0, 1).Longitude, Pos(1, 1).Longitude, 1,
                              Norm180(Pos(1, 1).Longitude - Pos(0, 1).Longitude), 0, 0.99);
    coarse.SetHalvingLimit(5);
    ASSERT_EQ(coarse.RefineHit(report->PointSet(), *data, radixSlot), RefineResult::NotConverged);
    EXPECT_FALSE(coarse.Converges());
    EXPECT_EQ(coarse.Evaluations(), 6);
    // Five halvings leave a bracket of 1/32 day, and its middle is at most 1/64 day from the
    // crossing. The estimate of 0.99 passed in would be far outside that.
    EXPECT_NEAR(jd1 + coarse.HitRatio(), crossing, 1.0 / 64);
}

TEST_F(DynamicPositionsTest, MoonIngressAgainstTheLibrary)
{
    UsePoints({{ptMoon}});
    const double from = UT(2024, 5, 1);
    char serr[256] = {};
    for (double jd1 = from; jd1 < from + 10; jd1 += 1) {
        At(jd1, 0);
        At(jd1 + 1, 1);
        const double a = Pos(0, 1).Longitude, b = Pos(1, 1).Longitude;
        const int signA = static_cast<int>(a / 30), signB = static_cast<int>(b / 30);
        // The Moon covers at most about 15 degrees in a day, so a step crosses one sign boundary
        // or none, and those without a crossing have nothing to refine.
        if (signA == signB)
            continue;
        // The boundary is the start of the sign entered. From Pisces into Aries signB is 0, which
        // gives 0 and not 360.
        const double boundary = signB * 30.0;
        DynamicIterationClass it;
        it.InitDynamicIngress(jd1, jd1 + 1, a, b, 1, boundary);
        ASSERT_EQ(it.RefineHit(report->PointSet(), *data, radixSlot), RefineResult::Hit);
        const double oracle = swe_mooncross_ut(boundary, jd1, 0, serr);
        EXPECT_NEAR(jd1 + it.HitRatio(), oracle, 1 * kSecond) << boundary;
    }
}

} // namespace
} // namespace zn
