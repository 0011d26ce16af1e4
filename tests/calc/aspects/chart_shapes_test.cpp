// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "calc/aspects/aspect_set.h"
#include "calc/aspects/chart_shapes.h"
#include "calc/chartlist/calc_chart_list.h"
#include "support/case_names.h"
#include "support/program_state.h"

namespace zn {
namespace {

// The ten planets in the order their longitudes are given below.
constexpr int kPlanets[] = {ptMoon,    ptSun,    ptMercury, ptVenus,   ptMars,
                            ptJupiter, ptSaturn, ptUranus,  ptNeptune, ptPluto};

// Feeds sets of ten planet longitudes to the chart shape classifier and checks the shape it
// reports and the planets it names as lead or handle. Each case supplies its longitudes, a switch
// for the trine, and the expected answer; the test body copies them into chart slot 1, classifies
// that slot and compares. The slot and the current aspect set are shared program state, so the
// fixture resets before each case. A separate test covers the name tables and the index lookup.
struct ShapeCase {
    const char* name;
    // Needs ten entries, because the test reads indexes 0 to 9 without checking the size.
    std::vector<double> longitudes; // Moon, Sun, Mercury ... Pluto
    // Shows that the Bundle at 125 degrees rests on the trine. Its ends, 0 and 125, are 5 degrees
    // from an exact 120, inside the orb of 9. With the trine off, the same longitudes give a Bowl
    // led by Mercury at 0, the first planet after the empty arc from 125 to 360.
    bool trineDisabled;
    std::int32_t shape;
    std::vector<std::int16_t> planets; // lead or handle planets
};
// GoogleTest finds this by argument lookup and prints the case name in place of the raw struct.
void PrintTo(const ShapeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChartShape : public ::testing::TestWithParam<ShapeCase> {
  protected:
    // A case may switch the trine off in the shared aspect set, so the reset has to come before
    // each one.
    void SetUp() override { test::ResetProgramState(); }
};

TEST_P(ChartShape, Classifies)
{
    const ShapeCase& c = GetParam();
    ClearChartSlot(1);
    for (std::size_t k = 0; k < 10; ++k)
        ChartSlot(1).Longitude[kPlanets[k]] = c.longitudes[k];
    // The classifier gets only the slot number, so the switch must be set in CurrentAspectSet
    // before the call.
    if (c.trineDisabled)
        CurrentAspectSet.Record(aspTrine).Enabled = false;
    ShapeResult result;
    // Wide empty arcs alone do not settle the shape. The Seesaw and the pair-handled Bucket both
    // have arcs of 100 and 95 (80 to 180 and 265 to 360, against 8 to 108 and 265 to 360); what
    // differs is five against five or two against eight.
    ClassifyChartShape(1, result);
    // Comparing names instead of numbers makes a failure readable.
    EXPECT_EQ(ShapeNames[result.ShapeID], ShapeNames[c.shape]);
    // Stops here on a wrong count, so the loop below compares only entries that were reported.
    ASSERT_EQ(result.NumPlanets, static_cast<int>(c.planets.size()));
    // Planets in the result count from 1, the expected list from 0. Order matters: the conjunct
    // handle must come as Mercury, then Venus.
    for (std::size_t k = 0; k < c.planets.size(); ++k)
        EXPECT_EQ(result.Planets[k + 1], c.planets[k]);
}

// Orbs of the standard set for these planets: conjunction 9, trine 9,
// opposition 9 (the luminaries are kept away from the planets tested).
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartShape,
    ::testing::Values(ShapeCase{"Evenly 36 apart is a Splay",
                                {0, 36, 72, 108, 144, 180, 216, 252, 288, 324},
                                false,
                                shSplay,
                                {}},
                      ShapeCase{"Six within 50 and no arc above 90 is a Splash",
                                {240, 300, 0, 10, 20, 30, 40, 50, 120, 180},
                                false,
                                shSplash,
                                {}},
                      ShapeCase{"All within 115 is a Bundle",
                                {39, 52, 0, 13, 26, 65, 78, 91, 104, 115},
                                false,
                                shBundle,
                                {}},
                      ShapeCase{"Within 125 with the ends trine is a Bundle",
                                {42, 56, 0, 14, 28, 70, 84, 98, 112, 125},
                                false,
                                shBundle,
                                {}},
                      ShapeCase{"Within 125 with the trine disabled is a Bowl",
                                {42, 56, 0, 14, 28, 70, 84, 98, 112, 125},
                                true,
                                shBowl,
                                {ptMercury}},
                      ShapeCase{"Bowl whose empty arc lies before position 1 is led by it",
                                {57, 76, 0, 19, 38, 95, 114, 133, 152, 170},
                                false,
                                shBowl,
                                {ptMercury}},
                      ShapeCase{"Within 230 is a Locomotive",
                                {86.5, 112, 10, 35.5, 61, 137.5, 163, 188.5, 214, 240},
                                false,
                                shLocomotive,
                                {ptMercury}},
                      ShapeCase{"Arcs of 100 and 95 splitting five and five is a Seesaw",
                                {60, 80, 0, 20, 40, 180, 200, 220, 245, 265},
                                false,
                                shSeesaw,
                                {}},
                      ShapeCase{"The same arcs splitting a conjunct pair from eight is a Bucket",
                                {152.86, 175.29, 0, 8, 108, 130.43, 197.71, 220.14, 242.57, 265},
                                false,
                                shBucket,
                                {ptMercury, ptVenus}},
                      ShapeCase{"Nine within 100 and one between arcs of 120 and 140 is a Sling",
                                {0, 12.5, 25, 37.5, 50, 62.5, 75, 87.5, 100, 220},
                                false,
                                shSling,
                                {ptPluto}},
                      ShapeCase{"Nine within 170 and one between arcs of 105 and 85 is a Bucket",
                                {0, 21.25, 42.5, 63.75, 85, 106.25, 127.5, 148.75, 170, 275},
                                false,
                                shBucket,
                                {ptPluto}},
                      ShapeCase{"Two handles between three arcs of 100 is unclassified",
                                {0, 8.5, 17, 25.5, 34, 42.5, 51, 60, 160, 260},
                                false,
                                shUnclassified,
                                {}}),
    test::NameOfCase{});

TEST(ChartShapeTable, NamesAndIndexes)
{
    // This test has no fixture, so it fills the name tables itself before reading them.
    InitChartShapeNames();
    EXPECT_EQ(ShapeNames[shLocomotive], "Locomotive");
    EXPECT_EQ(ShapePlanetLabels[shBowl], "Lead Planet");
    EXPECT_EQ(ShapePlanetLabels[shSling], "Handle Planet");
    EXPECT_FALSE(ShapeHasPlanet[shSeesaw]);
    // A known index comes back unchanged; 9 and -1 both fall back to 0.
    EXPECT_EQ(FindShapeIndex(7), 7);
    EXPECT_EQ(FindShapeIndex(9), 0);
    EXPECT_EQ(FindShapeIndex(-1), 0);
}

} // namespace
} // namespace zn
