// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/basic/numeric.h"
#include "pages/wheel/wheel_geometry.h"
#include "support/case_names.h"

namespace zn::test {
namespace {

std::array<double, 13> Cusps(std::initializer_list<double> values)
{
    std::array<double, 13> c{};
    size_t k = 1;
    for (double v : values)
        c[k++] = v;
    return c;
}

// Placidus-like cusps with houses of 20 to 40 degrees.
const std::array<double, 13> kUneven =
    Cusps({100, 125, 150, 170, 200, 245, 280, 305, 330, 350, 20, 65});

struct ExpandedCase {
    const char* name;
    std::array<double, 13> cusps;
    int house;
    double longitude;
    double expected;
};

void PrintTo(const ExpandedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExpandedHouseAngleCases : public ::testing::TestWithParam<ExpandedCase> {};

TEST_P(ExpandedHouseAngleCases, LandsInItsThirtyDegreeSector)
{
    const ExpandedCase& c = GetParam();
    EXPECT_NEAR(ExpandedHouseAngle(c.house, c.longitude, c.cusps), c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Wheel, ExpandedHouseAngleCases,
    ::testing::Values(
        // House 2 of kUneven is 125..150 (25 wide) and starts at 100 + 30.
        ExpandedCase{"on cusp 2", kUneven, 2, 125, 130},
        ExpandedCase{"just before cusp 3", kUneven, 2, 149.999, 130 + 30 * 24.999 / 25},
        ExpandedCase{"middle of house 5", kUneven, 5, 222.5, 220 + 15},
        // House 12 runs from 65 to 100 and is drawn from 100 + 330 = 430 mod
        // 360 = 70; the result is not reduced.
        ExpandedCase{"house 12 past 360",
                     Cusps({10, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340}), 12, 355,
                     355},
        ExpandedCase{"house crossing 0",
                     Cusps({350, 20, 50, 80, 110, 140, 170, 200, 230, 260, 290, 320}), 1, 5, 365},
        ExpandedCase{"house 10 across 0", kUneven, 10, 5, 10 + 15},
        ExpandedCase{"house 11 starts past 360", kUneven, 11, 40, 40 + 30 * 20.0 / 45},
        ExpandedCase{"equal houses give the longitude",
                     Cusps({15, 45, 75, 105, 135, 165, 195, 225, 255, 285, 315, 345}), 7, 200, 200},
        ExpandedCase{"zero-width house puts the point at its start",
                     Cusps({100, 100, 150, 170, 200, 245, 280, 280, 330, 350, 20, 65}), 1, 100,
                     100}),
    NameOfCase{});

TEST(ExpandedHouseAngle, HouseOutsideOneToTwelveIsAnIndexError)
{
    EXPECT_THROW(ExpandedHouseAngle(0, 10, kUneven), std::out_of_range);
    EXPECT_THROW(ExpandedHouseAngle(13, 10, kUneven), std::out_of_range);
}

// The neighbour gaps of angles (degrees) taken in circular order.
std::vector<double> CircularGaps(std::vector<double> a)
{
    std::sort(a.begin(), a.end());
    std::vector<double> gaps;
    for (size_t k = 0; k < a.size(); ++k)
        gaps.push_back(ModReal(a[(k + 1) % a.size()] - a[k], 360));
    return gaps;
}

TEST(SpreadDialPositions, NinetyDegreeDialMapsFourTimesTheLongitude)
{
    std::vector<double> lon = {0, 100, 22.5, 359};
    std::vector<double> angle(4, 0);
    std::vector<std::int16_t> order = {0, 1, 2, 3};
    EXPECT_TRUE(SpreadDialPositions(6, 90, lon, angle, order, 3));
    EXPECT_DOUBLE_EQ(angle[1], 40);
    EXPECT_DOUBLE_EQ(angle[2], 90);
    EXPECT_NEAR(angle[3], 356, 1e-9);
}

TEST(SpreadDialPositions, CrowdedPointsEndAtLeastAlmostTheSpacingApart)
{
    // On a 360 dial the angles are the longitudes.
    std::vector<double> lon = {0, 10, 11, 12};
    std::vector<double> angle(4, 0);
    std::vector<std::int16_t> order = {0, 3, 1, 2};
    ASSERT_TRUE(SpreadDialPositions(6, 360, lon, angle, order, 3));
    for (double gap : CircularGaps({angle[1], angle[2], angle[3]}))
        EXPECT_GE(gap, 0.99 * 6 - 1e-9);
    EXPECT_EQ(order[1], 1); // sorted by angle
    EXPECT_EQ(order[3], 3);
    EXPECT_NEAR((angle[1] + angle[2] + angle[3]) / 3, 11, 1e-9); // pushed symmetrically
}

TEST(SpreadDialPositions, SpacingIsCutWhenThePointsCannotHaveIt)
{
    // 61 points evenly round the dial, 5.9 degrees apart: 6 degrees each
    // would need 366, so the spacing becomes 360 / 61 - 1 and nothing moves.
    std::vector<double> lon(62, 0);
    std::vector<double> angle(62, 0);
    std::vector<std::int16_t> order(62, 0);
    for (int i = 1; i <= 61; ++i) {
        lon[static_cast<size_t>(i)] = (i - 1) * 360.0 / 61;
        order[static_cast<size_t>(i)] = static_cast<std::int16_t>(62 - i);
    }
    EXPECT_TRUE(SpreadDialPositions(6, 360, lon, angle, order, 61));
    for (int i = 1; i <= 61; ++i)
        EXPECT_NEAR(angle[static_cast<size_t>(i)], lon[static_cast<size_t>(i)], 1e-9);
}

TEST(SpreadDialPositions, TightCrowdSpreadsInsteadOfCollapsing)
{
    // Six points within 2.5 degrees: the wide arc behind the crowd is not
    // taken for two points that crossed.
    std::vector<double> lon = {0, 171, 171.5, 172, 172.5, 173, 173.5};
    std::vector<double> angle(7, 0);
    std::vector<std::int16_t> order = {0, 1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(SpreadDialPositions(6, 360, lon, angle, order, 6));
    for (double gap : CircularGaps({angle.begin() + 1, angle.end()}))
        EXPECT_GE(gap, 0.99 * 6 - 1e-9);
}

TEST(SpreadDialPositions, FewerThanTwoPointsAreOnlyMapped)
{
    std::vector<double> lon = {0, 100};
    std::vector<double> angle = {0, 0};
    std::vector<std::int16_t> order = {0, 1};
    EXPECT_TRUE(SpreadDialPositions(6, 90, lon, angle, order, 1));
    EXPECT_DOUBLE_EQ(angle[1], 40);
    EXPECT_TRUE(SpreadDialPositions(6, 90, lon, angle, order, 0));
    // A dial of no degrees would divide by zero: nothing is mapped.
    angle[1] = -1;
    EXPECT_FALSE(SpreadDialPositions(6, 0, lon, angle, order, 1));
    EXPECT_EQ(angle[1], -1);
}

// A chart's points for house expansion: longitudes and houses in kUneven.
struct SpreadFixture {
    std::vector<double> lon = std::vector<double>(kMaxPoints + 1, 0);
    std::vector<double> angle = std::vector<double>(kMaxPoints + 1, 0);
    std::vector<std::int16_t> displayed = std::vector<std::int16_t>(kMaxPoints + 1, 0);
    std::vector<std::int16_t> house = std::vector<std::int16_t>(kMaxPoints + 1, 0);
    std::array<float, 13> displacement{};
    int count = 0;

    void Add(int point, double longitude, int h)
    {
        lon[static_cast<size_t>(point)] = longitude;
        house[static_cast<size_t>(point)] = static_cast<std::int16_t>(h);
        displayed[static_cast<size_t>(++count)] = static_cast<std::int16_t>(point);
    }
    void Spread(HouseSpreadInput input, const std::array<double, 13>& cusps)
    {
        displacement.fill(99);
        ExpandHousesForDisplay(input, lon, angle, displayed, house, count, cusps, displacement);
    }
    std::vector<double> Angles() const
    {
        std::vector<double> a;
        for (int i = 1; i <= count; ++i)
            a.push_back(angle[static_cast<size_t>(displayed[static_cast<size_t>(i)])]);
        return a;
    }
};

TEST(ExpandHousesForDisplay, CrowdInsideARoomyHouseStaysInIt)
{
    // House 6 runs 245..280; four points bunched near its end.
    SpreadFixture f;
    f.Add(1, 276, 6);
    f.Add(3, 277, 6);
    f.Add(5, 277.5, 6);
    f.Add(6, 279, 6);
    f.Spread({6, false, true}, kUneven);
    for (double a : f.Angles()) {
        EXPECT_GE(a, 245 + 3 - 1e-9);
        EXPECT_LE(a, 280 - 3 + 1e-9);
    }
    for (double gap : CircularGaps(f.Angles()))
        EXPECT_GE(gap, 6 - 1e-9);
    for (int h = 1; h <= 12; ++h)
        EXPECT_EQ(f.displacement[static_cast<size_t>(h)], 0) << h;
}

TEST(ExpandHousesForDisplay, CrowdTooBigForItsHouseMovesTheCusp)
{
    // House 4 (170..200) holds six points near its start: 36 degrees of
    // glyphs in a 30-degree house spill over cusp 4 or 5.
    SpreadFixture f;
    for (int k = 0; k < 6; ++k)
        f.Add(k + 1, 171 + k * 0.5, 4);
    f.Spread({6, false, true}, kUneven);
    for (double gap : CircularGaps(f.Angles()))
        EXPECT_GE(gap, 0.99 * 6 - 1e-9);
    const std::vector<double> angles = f.Angles();
    const double lowest = *std::min_element(angles.begin(), angles.end());
    EXPECT_LT(lowest - 3, 170 - 0.2 * 6);
    EXPECT_NEAR(f.displacement[4], lowest - 3 - 170, 1e-4);
    // Without house expansion the cusps never move.
    f.Spread({6, false, false}, kUneven);
    for (int h = 1; h <= 12; ++h)
        EXPECT_EQ(f.displacement[static_cast<size_t>(h)], 0) << h;
}

TEST(ExpandHousesForDisplay, EqualHousesStartFromTheExpandedAngles)
{
    SpreadFixture f;
    f.Add(3, 137.5, 2); // middle of house 2 (125..150): 130 + 15
    f.Add(5, 64, 11);   // house 11 (20..65) near its end: 40 + 29.3, held 3 inside
    f.Spread({6, true, false}, kUneven);
    EXPECT_NEAR(f.angle[3], 145, 1e-9);
    EXPECT_NEAR(f.angle[5], 67, 1e-9);
}

TEST(ExpandHousesForDisplay, NoPointsAndZeroWidthHousesChangeNothingAndDoNotFail)
{
    SpreadFixture f;
    f.Spread({6, false, true}, kUneven);
    EXPECT_EQ(f.displacement[1], 0);
    const std::array<double, 13> flat = Cusps({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    f.Add(1, 0, 1);
    f.Add(2, 0, 1);
    f.Spread({6, true, true}, flat);
    for (double a : f.Angles())
        EXPECT_TRUE(std::isfinite(a));
    EXPECT_GE(CircularGaps(f.Angles())[0], 0.99 * 6 - 1e-9);
}

TEST(InterceptedSigns, AriesThenGeminiInterceptsTaurus)
{
    // Cusp 1 in Aries, cusp 2 in Gemini; the other cusps one sign apart.
    const std::array<double, 13> c = Cusps({10, 70, 95, 125, 155, 185, 190, 250, 275, 305, 335, 5});
    const std::vector<InterceptedSign> found = FindInterceptedSigns(c);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].house, 1);
    EXPECT_EQ(found[0].sign, 2);
    EXPECT_EQ(found[0].n, 2);
    EXPECT_DOUBLE_EQ(InterceptedSignAngle(found[0], c[1], false), 45);
    // Equal houses: spread over house 1's sector, 10 + 1 x 30 / 2.
    EXPECT_DOUBLE_EQ(InterceptedSignAngle(found[0], c[1], true), 25);
}

TEST(InterceptedSigns, TwoSignsInOneHouseAreSpreadEvenly)
{
    const std::array<double, 13> c =
        Cusps({10, 100, 110, 125, 155, 185, 190, 280, 290, 305, 335, 5});
    const std::vector<InterceptedSign> found = FindInterceptedSigns(c);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].sign, 2);
    EXPECT_EQ(found[1].sign, 3);
    EXPECT_DOUBLE_EQ(InterceptedSignAngle(found[1], c[1], true), 10 + 2 * 30.0 / 3);
}

TEST(WheelXY, NineOClockIsTheRotationAndAnglesTurnCounterClockwise)
{
    const WheelOffset left = WheelXY(100, 100, 50);
    EXPECT_NEAR(left.x, -50, 1e-9);
    EXPECT_NEAR(left.y, 0, 1e-9);
    const WheelOffset down = WheelXY(190, 100, 50); // 90 degrees on: 6 o'clock
    EXPECT_NEAR(down.x, 0, 1e-9);
    EXPECT_NEAR(down.y, 50, 1e-9);
    EXPECT_TRUE(IsInRightHalf(190, 100));
    EXPECT_TRUE(IsInRightHalf(280, 100));  // 3 o'clock
    EXPECT_FALSE(IsInRightHalf(10, 100));  // 12 o'clock
    EXPECT_FALSE(IsInRightHalf(100, 100)); // 9 o'clock
}

TEST(PlaceWheel, CircleIsMovedInsideTheDrawingArea)
{
    // Origin (0.1, 0.5), length (0.5, 0.5) on a wide 1000 x 400 area: the
    // radius is the smaller 100, and x = 100 would cut the circle at the left.
    const WheelPlacement w = PlaceWheel(0.1, 0.5, 0.5, 0.5, 0, 0, 1000, 400);
    EXPECT_EQ(w.radius, 100);
    EXPECT_EQ(w.centreX, 100);
    EXPECT_EQ(w.centreY, 200);
    const WheelPlacement right = PlaceWheel(0.95, 0.5, 0.5, 0.5, 20, 10, 1000, 400);
    EXPECT_EQ(right.centreX, 20 + 1000 - 100);
    // Halves round to even: 0.5 x 0.5 x 401 / 2 = 100.25 -> 100; 0.5 x 250.5 = 125.25.
    EXPECT_EQ(PlaceWheel(0.5, 0.5, 0.5, 1, 0, 0, 401, 401).radius, 100);
}

TEST(WheelDeviceScale, DesignRadiusSetsTheScaleAndNoRadiusIsRefused)
{
    EXPECT_NEAR(WheelDeviceScale(221, 221), 0.9367, 5e-5);
    EXPECT_NEAR(WheelDeviceScale(442, 221), 2 * 207.0 / 221, 1e-12);
    EXPECT_THROW(WheelDeviceScale(221, 0), std::domain_error);
    EXPECT_THROW(WheelDeviceScale(221, -5), std::domain_error);
}

TEST(ChartRotationAngle, BySignByPositionAndNotForUncalculatedPoints)
{
    CalcChartSlot chart, reference;
    chart.Longitude[22] = 95;     // 5 Cancer
    reference.Longitude[22] = 20; // 20 Aries
    chart.Cusps[10] = 10;
    reference.Cusps[10] = 300;
    EXPECT_EQ(ChartRotationAngle(chart, reference, {0, 22, false}), 0);
    EXPECT_EQ(ChartRotationAngle(chart, reference, {1, 22, false}), 270); // (1 - 4 + 12) x 30
    EXPECT_DOUBLE_EQ(ChartRotationAngle(chart, reference, {2, 22, false}), 285);
    EXPECT_DOUBLE_EQ(ChartRotationAngle(chart, reference, {2, 110, false}), 290);
    EXPECT_EQ(ChartRotationAngle(reference, reference, {2, 22, false}), 0);
    chart.Longitude[22] = -1;
    EXPECT_EQ(ChartRotationAngle(chart, reference, {2, 22, false}), 0);
}

TEST(CuspTextLayout, FourStylesAndADefault)
{
    EXPECT_EQ(CuspTextLayoutOf(2).degree, 0.75);
    EXPECT_EQ(CuspTextLayoutOf(3).minute, 0.15);
    EXPECT_EQ(CuspTextLayoutOf(4).offset, 5);
    EXPECT_EQ(CuspTextLayoutOf(1).offset, 5);
    EXPECT_EQ(CuspTextLayoutOf(9).sign, 0.5);
}

// Two labels 10 units apart on a ray, a 30 x 10 text inside a 20 x 10
// glyph: along a level ray the widths part them (25 + 2 needed), along an
// upright one the heights (10 + 2), the growth shared in and out; a band
// with room keeps them inside it; a band without room centres them, never
// past the edge.
TEST(StackedRadii, LabelsOnARayPartByWidthOrHeightAndStayInTheirBand)
{
    const LabelInk inks[] = {{100, 20, 10, 0}, {110, 30, 10, 0}, {105, 0, 0, 0}};
    const std::vector<double> level = StackedRadii(inks, 0, 0, 1000, 1000);
    EXPECT_DOUBLE_EQ(level[1] - level[0], 27);
    EXPECT_DOUBLE_EQ(level[0] + level[1], 210);
    EXPECT_DOUBLE_EQ(level[2], 105); // no ink: left alone
    const std::vector<double> upright = StackedRadii(inks, 90, 0, 1000, 1000);
    EXPECT_NEAR(upright[1] - upright[0], 12, 1e-9);
    const std::vector<double> steep = StackedRadii(inks, 60, 0, 1000, 1000);
    EXPECT_NEAR(steep[1] - steep[0], 12 / std::sin(60 * Pi / 180), 1e-9);
    // The stack reaches 10 + 27 + 15 = 52 units: 60..130 has room, and the
    // stack moves in to keep its outer ink at 130; 85..125 has not.
    const std::vector<double> kept = StackedRadii(inks, 0, 60, 130, 1000);
    EXPECT_DOUBLE_EQ(kept[1] + 15, 130);
    const std::vector<double> centred = StackedRadii(inks, 0, 85, 125, 1000);
    EXPECT_DOUBLE_EQ((centred[0] - 10 + centred[1] + 15) / 2, 105);
    const std::vector<double> edge = StackedRadii(inks, 0, 85, 125, 128);
    EXPECT_DOUBLE_EQ(edge[1] + 15, 128);
}

// Labels keep clear of their neighbours' by the angle ClearingAngle gives,
// all round the wheel: one half-degree less and some angle makes them touch.
TEST(ClearingAngle, TheLeastAngleThatKeepsTwoGroupsApartEverywhere)
{
    const LabelInk group[] = {{200, 24, 12, 0}, {180, 18, 10, 0}};
    const double need = ClearingAngle(group, group, 0, 60, false);
    EXPECT_GT(need, 5);
    EXPECT_LT(need, 20);
    EXPECT_EQ(ClearingAngle(group, group, need - 0.5, 60, false), need);
    EXPECT_EQ(ClearingAngle(group, group, 0, need - 0.5, false), need - 0.5); // capped
    // Stacked rows take no less room than unstacked ones.
    EXPECT_GE(ClearingAngle(group, group, 0, 60, true, 0, 1000, 1000), need);
}

} // namespace
} // namespace zn::test
