// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/aspect_set.h"
#include "calc/aspects/orb_spans.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/settings/calc_settings.h"
#include "core/values/chart_points.h"
#include "support/case_names.h"
#include "support/program_state.h"

namespace zn {
namespace {

// With the defaults the point stands still on the ecliptic, so a test names only the values it
// depends on.
PointRecord At(double longitude, double speed = 0, double latitude = 0)
{
    PointRecord r;
    r.longitude = longitude;
    r.longitudeSpeed = speed;
    r.latitude = latitude;
    return r;
}

// One pair of points with the settings it is tested under and the aspect expected.
struct AspectCase {
    const char* name;
    std::int16_t orbMode;
    int point1, point2;
    double lon1, lon2;
    // The orb column: the same Sun and Moon form a trine under 1 and none under 3.
    int column;
    // Limits the search to one aspect; 0 tries them all.
    int onlyAspect;
    std::int16_t aspect; // expected record position
    float signedOrb;     // expected when an aspect is found
    float allowedOrb;
};

void PrintTo(const AspectCase& c, std::ostream* os)
{
    *os << c.name;
}

class AspectOfPoints : public ::testing::TestWithParam<AspectCase> {
  protected:
    void SetUp() override { test::ResetProgramState(); }
};

// Sun 10 and Moon 137 are 127 apart, 7 beyond a trine, which fits the orb of 9 in column 1. In
// mode 4, 29 and 60 are 31 apart but lie two signs from each other, so degrees and signs disagree
// and nothing is found. In mode 2 the signs decide: 1 and 149 make a trine 28 off, within an orb
// of 30. Mode 3 allows an orb of 0, so 130 passes and 131 does not.
TEST_P(AspectOfPoints, FindsTheAspectWithItsOrbs)
{
    const AspectCase& c = GetParam();
    // A copy, so the changed mode stays out of the shared set.
    AspectSet set = CurrentAspectSet;
    set.OrbMode = c.orbMode;
    AspectTest test;
    test.point1 = c.point1;
    test.point2 = c.point2;
    test.column = c.column;
    test.onlyAspect = c.onlyAspect;
    AspectFound found;
    GetAspectOfPoints(set, test, At(c.lon1, 1), At(c.lon2, 0.5), found);
    EXPECT_EQ(found.aspect, c.aspect);
    // The orbs are compared only when an aspect is expected; the zeros in the other rows are
    // fillers.
    if (c.aspect != 0) {
        EXPECT_FLOAT_EQ(found.signedOrb, c.signedOrb);
        EXPECT_FLOAT_EQ(found.allowedOrb, c.allowedOrb);
    }
}

// Signs: Aries 0, Gemini 60, Leo 120.
INSTANTIATE_TEST_SUITE_P(
    Cases, AspectOfPoints,
    ::testing::Values(
        AspectCase{"SunMoonTrineLuminaryOrb", 0, ptSun, ptMoon, 10, 137, 1, 0, aspTrine, 7, 9},
        AspectCase{"SunMoonTrineOutOfTransitOrb", 0, ptSun, ptMoon, 10, 137, 3, 0, 0, 0, 0},
        AspectCase{"MarsJupiterTrineOtherOrb", 0, ptMars, ptJupiter, 10, 137, 1, 0, aspTrine, 7, 9},
        AspectCase{"ConjunctionAcross360", 0, ptMars, ptJupiter, 5, 0, 1, 0, aspConjunction, -5, 9},
        AspectCase{"OnlyTheSextileIsTried", 0, ptMars, ptJupiter, 10, 12, 1, aspSextile, 0, 0, 0},
        AspectCase{"Mode4DropsWhatTheSignsDeny", 4, ptMars, ptJupiter, 29, 60, 1, 0, 0, 0, 0},
        AspectCase{"Mode4KeepsWhatTheSignsAgree", 4, ptMars, ptJupiter, 10, 130, 1, 0, aspTrine, 0,
                   9},
        AspectCase{"SignModeTrineWhateverTheDegrees", 2, ptMars, ptJupiter, 1, 149, 1, 0, aspTrine,
                   28, 30},
        AspectCase{"UnknownModeOnlyExact", 3, ptMars, ptJupiter, 10, 130, 1, 0, aspTrine, 0, 0},
        AspectCase{"UnknownModeNothingInexact", 3, ptMars, ptJupiter, 10, 131, 1, 0, 0, 0, 0}),
    test::NameOfCase{});

// Checks one gap of 5 degrees under three motions, so only the speeds and the fixed flag can
// change the answer.
TEST(AspectOfPointsRules, ApplyingFollowsTheRelativeSpeedAndSide)
{
    ResetAspectSets();
    AspectTest test;
    test.point1 = ptMars;
    test.point2 = ptJupiter;
    AspectFound found;
    // Jupiter 5 degrees behind Mars and faster: closing in.
    GetAspectOfPoints(CurrentAspectSet, test, At(5, 0.5), At(0, 1), found);
    ASSERT_EQ(found.aspect, aspConjunction);
    // Negative because the second point lies behind the first: from 5 to 0.
    EXPECT_FLOAT_EQ(found.signedOrb, -5);
    EXPECT_TRUE(found.applying);
    // Speeds exchanged: Mars, in front, now pulls away and the gap grows.
    GetAspectOfPoints(CurrentAspectSet, test, At(5, 1), At(0, 0.5), found);
    EXPECT_FALSE(found.applying);
    test.firstFixed = true; // Mars stands still: Jupiter moving forward closes in
    GetAspectOfPoints(CurrentAspectSet, test, At(5, 1), At(0, 0.5), found);
    EXPECT_TRUE(found.applying);
}

// Covers the pairs left out when both points belong to one chart, and the switches that let some
// of them back in.
TEST(AspectOfPointsRules, OneChartSkipsSelfAndAxisPairsButTheNodesWhenShown)
{
    ResetAspectSets();
    AspectTest test;
    test.sameChart = true;
    AspectFound found;
    // Both orders are tried, as the rule must not depend on which node comes first.
    for (auto [p1, p2] :
         {std::pair{ptNorthNode, ptSouthNode}, std::pair{ptSouthNode, ptNorthNode}}) {
        test.point1 = p1;
        test.point2 = p2;
        // Clears the shared options, which the call without an options argument is expected to
        // use.
        SetAspectTestOptions({});
        GetAspectOfPoints(CurrentAspectSet, test, At(10), At(190), found);
        EXPECT_EQ(found.aspect, 0);
        AspectTestOptions nodal;
        nodal.NodalOpposition = true;
        // The options passed last count for this call, so the shared ones stay cleared.
        GetAspectOfPoints(CurrentAspectSet, test, At(10), At(190), found, nodal);
        EXPECT_EQ(found.aspect, aspOpposition);
    }
    // The nodal switch must not open other axes: Ascendant and Descendant stay skipped although
    // they are exactly opposite.
    test.point1 = ptAscendant;
    test.point2 = ptDescendant;
    AspectTestOptions nodal;
    nodal.NodalOpposition = true;
    GetAspectOfPoints(CurrentAspectSet, test, At(10), At(190), found, nodal);
    EXPECT_EQ(found.aspect, 0);
    // A point against itself is skipped within one chart until allowSelf is set, then it is a
    // conjunction.
    test.point1 = test.point2 = ptMars;
    GetAspectOfPoints(CurrentAspectSet, test, At(10), At(10), found);
    EXPECT_EQ(found.aspect, 0);
    test.allowSelf = true;
    GetAspectOfPoints(CurrentAspectSet, test, At(10), At(10), found);
    EXPECT_EQ(found.aspect, aspConjunction);
}

// By default the whole degrees within the signs are compared. 10.9 and 130.1 both stand in degree
// 10, so they are exact though 0.8 off the trine; 131.1 stands in degree 11, so it is not, though
// only 0.2 off.
TEST(AspectOfPointsRules, PartileBySameDegreeOrByOrb)
{
    ResetAspectSets();
    AspectTest test;
    test.point1 = ptMars;
    test.point2 = ptJupiter;
    AspectFound found;
    GetAspectOfPoints(CurrentAspectSet, test, At(10.9), At(130.1), found);
    EXPECT_TRUE(found.exact);
    GetAspectOfPoints(CurrentAspectSet, test, At(10.9), At(131.1), found);
    EXPECT_FALSE(found.exact);
    AspectTestOptions byOrb;
    // Type 1 measures the distance from the exact aspect instead, and 0.2 is within 1.0.
    byOrb.PartileType = 1;
    byOrb.PartileOrb = 1.0;
    GetAspectOfPoints(CurrentAspectSet, test, At(10.9), At(131.1), found, byOrb);
    EXPECT_TRUE(found.exact);
}

// Without moieties the larger of the two ratios counts: 0.5 gives 4.5, which holds the 4 degrees,
// where 0.25 would give 2.25. With moieties the mean of both is used and the same pair falls
// outside.
TEST(AspectOfPointsRules, PlanetRatiosScaleTheOrbs)
{
    ResetAspectSets();
    AspectSet set = CurrentAspectSet;
    set.OrbMode = omPlanetRatios;
    set.PlanetOrbRatios[ptMars] = 0.5f;
    set.PlanetOrbRatios[ptJupiter] = 0.25f;
    AspectTest test;
    test.point1 = ptMars;
    test.point2 = ptJupiter;
    AspectFound found;
    GetAspectOfPoints(set, test, At(10), At(134), found); // 4 off, orb 9 x 0.5
    EXPECT_EQ(found.aspect, aspTrine);
    EXPECT_FLOAT_EQ(found.allowedOrb, 4.5f);
    set.UseMoieties = true; // (0.5 + 0.25) / 2 x 9 = 3.375
    GetAspectOfPoints(set, test, At(10), At(134), found);
    EXPECT_EQ(found.aspect, 0);
}

// Both points share a longitude, so by longitude alone each pair would be an exact conjunction. On
// the sphere the latitude is the whole distance: 8 is within the orb of 9, 10 is not.
TEST(AspectOfPointsRules, TrueBodyMeasuresOnTheSphere)
{
    ResetAspectSets();
    AspectSet set = CurrentAspectSet;
    set.TrueBody = true;
    AspectTest test;
    test.point1 = ptMars;
    test.point2 = ptJupiter;
    AspectFound found;
    GetAspectOfPoints(set, test, At(0, 1, 0), At(0, 0, 8), found);
    EXPECT_EQ(found.aspect, aspConjunction);
    // A tolerance, since the arc comes from trigonometry and need not be exactly 8.
    EXPECT_NEAR(found.arc, 8, 1e-5);
    GetAspectOfPoints(set, test, At(0, 1, 0), At(0, 0, 10), found);
    EXPECT_EQ(found.aspect, 0);
}

class ChartAspects : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetProgramState(); }
};

// Uses the declinations of slot 1. The same side of the equator gives 25, opposite sides give 26.
TEST_F(ChartAspects, ParallelsByDeclination)
{
    CalcChartSlot& s = ChartSlot(1);
    s.Declination[ptMars] = 12;
    s.Declination[ptJupiter] = 11.5;
    std::int16_t aspect = 0;
    float distance = 0;
    bool applying = false;
    GetAspectByOrbMode(1, 1, ptMars, ptJupiter, aspect, ocNatal, false, distance, applying, true,
                       CalcOptions().useTrueObliquity);
    EXPECT_EQ(aspect, 25);
    EXPECT_FLOAT_EQ(distance, 0.5f);
    // The distance compares the sizes without their signs: 12 against 11.5 is again 0.5.
    s.Declination[ptJupiter] = -11.5;
    GetAspectByOrbMode(1, 1, ptMars, ptJupiter, aspect, ocNatal, false, distance, applying, true,
                       CalcOptions().useTrueObliquity);
    EXPECT_EQ(aspect, 26);
    EXPECT_FLOAT_EQ(distance, 0.5f);
    s.Declination[ptJupiter] = -10.5; // 1.5 apart: beyond the 1 degree orb
    GetAspectByOrbMode(1, 1, ptMars, ptJupiter, aspect, ocNatal, false, distance, applying, true,
                       CalcOptions().useTrueObliquity);
    EXPECT_EQ(aspect, 0);
}

// Builds the matrix twice, first with the Sun alone and then with Mercury added, to show that one
// point makes no aspect and that a pair fills both of its cells.
TEST_F(ChartAspects, MatrixMirrorsItsUpperTriangle)
{
    CalcChartSlot& s = ChartSlot(1);
    s.Longitude[ptSun] = 100;
    s.Longitude[ptMercury] = 104;
    // Indexed by point number from 1, hence the extra place; -1 marks a point as taken in.
    std::vector<std::int16_t> one(kMaxPoints + 1, 0);
    one[ptSun] = -1;
    AspectMatrix matrix;
    BuildAspectMatrix(1, 1, one, one, matrix, false);
    // ASSERT stops at the first wrong cell, where EXPECT could report every cell of the table.
    for (int i = 1; i <= PointCount; ++i)
        for (int j = 1; j <= PointCount; ++j)
            ASSERT_EQ(matrix(i, j).aspect, 0);

    std::vector<std::int16_t> two = one;
    two[ptMercury] = -1;
    BuildAspectMatrix(1, 1, two, two, matrix, false);
    EXPECT_EQ(matrix(ptSun, ptMercury).aspect, aspConjunction);
    // The arc runs forward from the row's point to the column's: 104 - 100 = 4. The mirrored cell
    // measures the other way round, 360 - 4 = 356.
    EXPECT_DOUBLE_EQ(matrix(ptSun, ptMercury).arc, 4);
    EXPECT_EQ(matrix(ptMercury, ptSun).aspect, aspConjunction);
    EXPECT_DOUBLE_EQ(matrix(ptMercury, ptSun).arc, 356);
    EXPECT_EQ(matrix(ptSun, ptSun).aspect, 0);
}

// The Sun is slower than the Moon, so the arc runs from the Sun whichever point is named first:
// 350 forward to 10 is 20, and 10 forward to 350 is 340. With the last argument true the shorter
// way is given, 20 again.
TEST_F(ChartAspects, OrderedPointArcStartsFromTheSlowerPoint)
{
    CalcChartSlot& s = ChartSlot(1);
    s.Longitude[ptMoon] = 10;
    s.Longitude[ptSun] = 350;
    EXPECT_DOUBLE_EQ(OrderedPointArc(1, 1, ptMoon, ptSun, false), 20);
    EXPECT_DOUBLE_EQ(OrderedPointArc(1, 1, ptSun, ptMoon, false), 20);
    s.Longitude[ptMoon] = 350;
    s.Longitude[ptSun] = 10;
    EXPECT_DOUBLE_EQ(OrderedPointArc(1, 1, ptMoon, ptSun, false), 340);
    EXPECT_DOUBLE_EQ(OrderedPointArc(1, 1, ptMoon, ptSun, true), 20);
}

// The inputs of one line width: orb serves the table rule, closeness the linear and square root
// rules, partile the partile rule.
struct WidthCase {
    const char* name;
    std::int32_t algorithm;
    float orb, closeness;
    bool partile;
    int factor;
};

void PrintTo(const WidthCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(LineWidth, FactorByRule)
{
    AspectHighlightRule rule;
    rule.Algorithm = GetParam().algorithm;
    // Limits and multipliers pair up by position: an orb under 1 gives 4, one under 3 gives 2, and
    // anything else gives 1.
    rule.MaxOrb = {1.0f, 3.0f};
    rule.Multipliers = {4, 2};
    EXPECT_EQ(LineWidthFactor(GetParam().orb, GetParam().closeness, GetParam().partile, rule),
              GetParam().factor);
}

// The linear results fit 1 + 6 x (1 - closeness): 7 at 0, 4 at 0.5 and 1 at the limit. The square
// root rule takes the root first, so 0.25 acts like 0.5 and gives 4. An orb of exactly 3 is
// already past the table's last step, and without a rule the partile flag changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineWidth,
    ::testing::Values(WidthCase{"LinearExact", haLinear, 0, 0, false, 7},
                      WidthCase{"LinearHalf", haLinear, 0, 0.5f, false, 4},
                      WidthCase{"LinearLimit", haLinear, 0, 1, false, 1},
                      WidthCase{"SquareRootQuarter", haSquareRoot, 0, 0.25f, false, 4},
                      WidthCase{"PartileOn", haPartile, 0, 0, true, 7},
                      WidthCase{"PartileOff", haPartile, 0, 0, false, 1},
                      WidthCase{"TableFirstStep", haOrbTable, 0.5f, 0, false, 4},
                      WidthCase{"TableSecondStep", haOrbTable, 2, 0, false, 2},
                      WidthCase{"TableLimitsStrict", haOrbTable, 3, 0, false, 1},
                      WidthCase{"NoRule", haNone, 0, 0, true, 1}),
    test::NameOfCase{});

// The same rule and record are changed step by step, so the order of the blocks matters.
TEST(AspectLinePen, StyleAndWidth)
{
    AspectHighlightRule rule;
    AspectRecord record;
    // A negative line style means a solid line of that width: -3 gives style 0 and width 3.
    record.LineStyle = -3;
    // Starts at a style that is not expected, so a call that leaves it alone is noticed.
    std::int16_t style = 9, width = 1;
    GetAspectLinePen(rule, record, 0, 0, false, true, style, width);
    EXPECT_EQ(style, 0);
    EXPECT_EQ(width, 3);

    record.LineStyle = 1;
    // A width of 0 counts as 1 before the device scale is applied.
    width = 0;
    GetAspectLinePen(rule, record, 0, 0, false, false, style, width, 2.0);
    EXPECT_EQ(style, 1);
    EXPECT_EQ(width, 2); // base 1, device scale 2

    // From here on the applying flag picks the style and the record's own style 1 no longer
    // counts: separating gives 2, applying gives 0.
    rule.UseAppSepLineStyle = true;
    GetAspectLinePen(rule, record, 0, 0, false, false, style, width);
    EXPECT_EQ(style, 2); // separating: dotted whatever its style
    GetAspectLinePen(rule, record, 0, 0, false, true, style, width);
    EXPECT_EQ(style, 0);
}

} // namespace
} // namespace zn
