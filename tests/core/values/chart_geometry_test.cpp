/*
 * Checks the numeric chart helpers, from circle divisions and midpoints to great circles, firdaria
 * periods and point numbering, against worked values. Tables of named rows feed the parameterised
 * suites: a TEST_P body reads its row through GetParam, and PrintTo names that row in a failure.
 * AngularDistance is compared with a second formula first, then serves as the ruler for points
 * along an arc, so an error in it can show in both places. The point count is program-wide state,
 * so the test that raises it sets it back before ending.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/values/chart_geometry.h"
#include "support/case_names.h"

namespace zn {
namespace {

// The expected value is 1 or -1 when the longitude lies within orb degrees of a division boundary,
// and 0 when no boundary is that close.
struct PolarityCase {
    const char* name;
    float longitude;
    float orb;
    int expected;
};

// googletest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// PolarityCase; without it a failing row is printed as raw bytes.
void PrintTo(const PolarityCase& c, std::ostream* os)
{
    *os << c.name;
}

class SexDivisionPolarityTest : public ::testing::TestWithParam<PolarityCase> {};

TEST_P(SexDivisionPolarityTest, GivesPolarityOfNearestBoundary)
{
    const auto& c = GetParam();
    EXPECT_EQ(SexDivisionPolarity(c.longitude, c.orb), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SexDivisionPolarityTest,
                         ::testing::Values(PolarityCase{"AtZero", 0.0f, 1, -1},
                                           PolarityCase{"NearFirst", 12.8f, 1, 1},
                                           PolarityCase{"BetweenBoundaries", 6.4f, 1, 0},
                                           PolarityCase{"WrapsToBoundaryZero", 359.9f, 1, -1}),
                         test::NameOfCase{});

TEST(SexDivisionPolarity, FollowsTheTwentyEightDivisionPattern)
{
    const int expected[28] = {-1, 1,  1,  -1, 1,  -1, -1, -1, -1, 1,  1,  1,  1,  -1,
                              1,  -1, -1, 1,  -1, 1,  1,  1,  1,  -1, -1, -1, -1, 1};
    // The orb of 0.01 absorbs the rounding to float, below 0.00002 degrees here, and is far too
    // small to reach a neighbouring boundary.
    for (int r = 0; r < 28; ++r)
        EXPECT_EQ(SexDivisionPolarity(static_cast<float>(r * 360.0 / 28), 0.01f), expected[r])
            << "division " << r;
}

struct MidpointCase {
    const char* name;
    double a, b, expected;
};

void PrintTo(const MidpointCase& c, std::ostream* os)
{
    *os << c.name;
}

class MidpointLongitudeTest : public ::testing::TestWithParam<MidpointCase> {};

TEST_P(MidpointLongitudeTest, GivesNearerMidpoint)
{
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(MidpointLongitude(c.a, c.b), c.expected);
}

// The half sum of 350 and 10 is 180, the far midpoint, so the result has to turn to 0, in either
// argument order. For an exact opposition both midpoints are equally near and the plain half sum
// is expected: (100 + 280) / 2 = 190, not 10.
INSTANTIATE_TEST_SUITE_P(Cases, MidpointLongitudeTest,
                         ::testing::Values(MidpointCase{"AcrossAries", 350, 10, 0},
                                           MidpointCase{"AcrossAriesReversed", 10, 350, 0},
                                           MidpointCase{"Opposition", 0, 180, 90},
                                           MidpointCase{"OppositionHalfSum", 100, 280, 190},
                                           MidpointCase{"Plain", 20, 40, 30}),
                         test::NameOfCase{});

// The haversine formula, numerically independent of the cosine rule, is the
// reference here.
double Haversine(double lon1, double lat1, double lon2, double lat2)
{
    const double k = M_PI / 180;
    const double dlat = (lat2 - lat1) * k, dlon = (lon2 - lon1) * k;
    // This is the squared sine of half the distance. From 0,0 to 180,0 it is 1, and 2 * asin(1)
    // gives 180 degrees.
    const double h =
        std::sin(dlat / 2) * std::sin(dlat / 2) +
        std::cos(lat1 * k) * std::cos(lat2 * k) * std::sin(dlon / 2) * std::sin(dlon / 2);
    return 2 * std::asin(std::sqrt(h)) / k;
}

TEST(AngularDistance, AgreesWithHaversine)
{
    // Besides plain arcs the pairs cover a path over the pole (89 to 89 on opposite meridians, 2
    // degrees), one across longitude 0 (0.1 degrees) and an exact opposition.
    const double pairs[][4] = {{0, 0, 90, 0},    {10, 20, 200, -35},   {123.4, 5.6, 123.5, 5.7},
                               {0, 89, 180, 89}, {359.95, 0, 0.05, 0}, {0, 0, 180, 0}};
    for (const auto& p : pairs)
        EXPECT_NEAR(AngularDistance(p[0], p[1], p[2], p[3]), Haversine(p[0], p[1], p[2], p[3]),
                    1e-4)
            << p[0] << "," << p[1] << " to " << p[2] << "," << p[3];
}

TEST(AngularDistance, ShortDistanceOnEquatorUsesPlaneFormula)
{
    // The tolerance is the point here: the cosine of 0.1 degrees is so near 1 that an inverse
    // cosine can lose more than 1e-12 degrees to rounding.
    EXPECT_NEAR(AngularDistance(10, 0, 10.1, 0), 0.1, 1e-12);
}

TEST(AngularDistance, CoincidentPointsGiveZeroNotNaN)
{
    // With uneven decimals the cosine rule can sum to slightly more than 1, for which acos returns
    // NaN. The opposition below tests the other end, a cosine of -1.
    const double d = AngularDistance(37.123456789, 12.3456789, 37.123456789, 12.3456789);
    EXPECT_FALSE(std::isnan(d));
    EXPECT_DOUBLE_EQ(d, 0);
    EXPECT_NEAR(AngularDistance(0, 0, 180, 0), 180, 1e-9);
}

TEST(GreatCircleMidpoint, QuarterArcOnEquator)
{
    double lon = -1, lat = -1;
    GreatCircleMidpoint(0, 0, 90, 0, lon, lat);
    EXPECT_NEAR(lon, 45, 1e-9);
    EXPECT_NEAR(lat, 0, 1e-9);
}

TEST(GreatCircleMidpoint, NoSingleCircleLeavesOutputsUnchanged)
{
    // The first pair is antipodal; the second shares a longitude and mirrors the latitude. The
    // caller's values must survive both, so a caller can't tell this outcome from the outputs
    // unless it presets them.
    const double cases[][4] = {{10, 20, 190, -20}, {10, 20, 10, -20}};
    for (const auto& c : cases) {
        double lon = 123, lat = 45;
        GreatCircleMidpoint(c[0], c[1], c[2], c[3], lon, lat);
        EXPECT_EQ(lon, 123);
        EXPECT_EQ(lat, 45);
    }
}

TEST(GreatCirclePoint, EqualPositionsGiveThePosition)
{
    // Equal positions span an arc of length 0, whose sine is 0, so interpolation that divides by
    // that sine would yield NaN.
    for (double lat : {0.0, 33.5}) {
        double lon = 0, outLat = 0;
        GreatCirclePoint(120, lat, 120, lat, 0.3, lon, outLat);
        EXPECT_DOUBLE_EQ(lon, 120);
        EXPECT_DOUBLE_EQ(outLat, lat);
    }
}

TEST(GreatCirclePoint, PointsLieOnTheArcAtTheirFraction)
{
    const double lon1 = 10, lat1 = 20, lon2 = 100, lat2 = -30;
    const double total = AngularDistance(lon1, lat1, lon2, lat2);
    for (double f : {0.0, 0.25, 0.5, 1.0}) {
        double lon = 0, lat = 0;
        GreatCirclePoint(lon1, lat1, lon2, lat2, f, lon, lat);
        // Both distances are needed. The first alone holds for a whole ring around the start; only
        // a point on the shorter arc has distances to the two ends that add up to the total.
        EXPECT_NEAR(AngularDistance(lon1, lat1, lon, lat), f * total, 1e-9) << f;
        EXPECT_NEAR(AngularDistance(lon, lat, lon2, lat2), (1 - f) * total, 1e-9) << f;
    }
}

TEST(LunarPhaseOctant, EdgesOfOctants)
{
    // The octant follows from the first longitude minus the second: 44.9 is still octant 1, 45
    // opens octant 2, and -1 wraps to 359, octant 8.
    EXPECT_EQ(LunarPhaseOctant(144.9, 100), 1);
    EXPECT_EQ(LunarPhaseOctant(145, 100), 2);
    EXPECT_EQ(LunarPhaseOctant(99, 100), 8);
    EXPECT_EQ(LunarPhaseOctant(10, 10), 1);
}

TEST(Firdaria, Titles)
{
    EXPECT_EQ(FirdariaTitle(0), "FIRDARIA (Al Biruni/Schoener)");
    EXPECT_EQ(FirdariaTitle(1), "FIRDARIA (Nodal Variation)");
    EXPECT_EQ(FirdariaTitle(2), "");
}

TEST(Firdaria, DayBirthFirstTenEntries)
{
    const auto p = CalcFirdariaPeriods(0, true, 10, 2451545.0);
    ASSERT_EQ(p.size(), 10u);
    // Sub-rulers run through the same cycle as the main rulers, starting at the main ruler itself.
    // Entries 0 to 6 belong to ruler 3; entry 7 opens ruler 6, so its list restarts at 6, 5, 1.
    const int subs[10] = {3, 6, 5, 1, 9, 8, 7, 6, 5, 1};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(p[i].ruler, i < 7 ? 3 : 6) << i;
        EXPECT_EQ(p[i].subRuler, subs[i]) << i;
    }
    EXPECT_DOUBLE_EQ(p[0].start, 2451545.0);
    // Ruler 3 holds 10 years of 365.24219907 days, and each sub-period is a seventh of that, about
    // 521.77 days.
    EXPECT_NEAR(p[1].start - p[0].start, 3652.4219907 / 7, 1e-9);
    EXPECT_NEAR(p[7].start, 2451545.0 + 3652.4219907, 1e-9);
}

struct FirdariaCycleCase {
    const char* name;
    int variant;
    bool day;
    int rulers[9];
};

void PrintTo(const FirdariaCycleCase& c, std::ostream* os)
{
    *os << c.name;
}

class FirdariaCycleTest : public ::testing::TestWithParam<FirdariaCycleCase> {};

// A full cycle: 7 planets x 7 sub-periods + 2 node periods, 75 years long,
// each main period starting where the previous one ends.
TEST_P(FirdariaCycleTest, FullCycle)
{
    const auto& c = GetParam();
    const auto p = CalcFirdariaPeriods(c.variant, c.day, 52, 0.0);
    ASSERT_EQ(p.size(), 52u);
    // Years per main period, indexed by ruler number; the zeros are numbers that rule no period.
    // The planets sum to 70, and rulers 20 and 21 add 3 and 2.
    const int years[22] = {0, 9, 0, 10, 0, 13, 8, 7, 12, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2};
    double expectedStart = 0;
    size_t i = 0;
    for (int ruler : c.rulers) {
        ASSERT_EQ(p[i].ruler, ruler);
        EXPECT_NEAR(p[i].start, expectedStart, 1e-6);
        EXPECT_EQ(p[i].subRuler, ruler) << "a main period begins with its own ruler";
        // Rulers 20 and 21 have no sub-periods and fill one entry, the others seven, so i lands on
        // the first entry of the next main period.
        i += ruler >= 20 ? 1 : 7;
        expectedStart += years[ruler] * 365.24219907;
    }
    EXPECT_EQ(i, 51u);
    // Entry 51, the 52nd, opens the second cycle, which is why 52 entries were requested.
    EXPECT_NEAR(p[51].start, 75 * 365.24219907, 1e-6);
    EXPECT_EQ(p[51].ruler, c.rulers[0]);
}

// In the nodal night order 20 and 21 follow the fourth planet, so they sit at entries 28 and 29
// and start after 9 + 11 + 12 + 7 = 39 years.
INSTANTIATE_TEST_SUITE_P(
    Orders, FirdariaCycleTest,
    ::testing::Values(FirdariaCycleCase{"Day", 0, true, {3, 6, 5, 1, 9, 8, 7, 20, 21}},
                      FirdariaCycleCase{"Night", 0, false, {1, 9, 8, 7, 3, 6, 5, 20, 21}},
                      FirdariaCycleCase{"NightNodal", 1, false, {1, 9, 8, 7, 20, 21, 3, 6, 5}}),
    test::NameOfCase{});

TEST(Firdaria, UnknownVariantGivesNothing)
{
    EXPECT_TRUE(CalcFirdariaPeriods(2, true, 5, 0).empty());
}

TEST(PointHelpers, PlanetOrderTableAndGroups)
{
    std::array<std::int16_t, 101> order{};
    // A table still filled with zeros leaves the number as it is.
    EXPECT_EQ(PointInPlanetOrder(5, order), 5);
    for (int i = 1; i <= 100; ++i)
        order[i] = static_cast<std::int16_t>(101 - i);
    EXPECT_EQ(PointInPlanetOrder(1, order), 100);
    // order[51] holds 50, yet 51 comes back: the table is not applied to this point.
    EXPECT_EQ(PointInPlanetOrder(51, order), 51);
    const int groups[][2] = {{1, 1},  {36, 1}, {2, 2},  {7, 2},  {8, 5},  {12, 5}, {13, 3},
                             {19, 3}, {20, 4}, {21, 4}, {22, 0}, {27, 6}, {35, 6}, {37, 0}};
    for (const auto& g : groups)
        EXPECT_EQ(ResearchPointGroup(g[0]), g[1]) << g[0];
}

TEST(PointHelpers, CountTitlesAndDigits)
{
    // The count is 50 plus the extra points. The reset to 0 has to follow, or later tests in the
    // same process would see 53.
    SetExtraPointCount(3);
    EXPECT_EQ(PointCount, 53);
    SetExtraPointCount(0);
    EXPECT_EQ(PointCount, 50);
    EXPECT_EQ(MidpointReportTitle(0), "PLANETS TO MIDPOINTS");
    EXPECT_EQ(MidpointReportTitle(1), "GENERAL MIDPOINTS");
    EXPECT_EQ(MidpointReportTitle(2), "");
    EXPECT_EQ(TwoDigitText(5), "05");
    EXPECT_EQ(TwoDigitText(12), "12");
}

} // namespace
} // namespace zn
