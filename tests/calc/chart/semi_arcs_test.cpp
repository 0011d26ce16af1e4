// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/semi_arcs.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Checks the position of a body by semi-arcs, where 0 is rising, 90 the upper meridian, 180
// setting and 270 the lower meridian. The first tests pass RAMC and latitude directly; the fixture
// tests store them in a chart slot, which has to be done before the chart version is called. The
// last test holds that version against the library's Placidus house positions.
TEST(SemiArcPosition, QuartersAndHalfArcs)
{
    struct Case {
        double ramc, latitude, ra, decl, position;
    };
    // In the last row the sine of the ascensional difference is tan 50 x tan 20 = 0.434, so 25.7
    // degrees; the diurnal half arc is 115.7, half of it 57.85, and the position 90 + 45 = 135.
    const Case cases[] = {
        {100, 0, 100, 0, 90},            // culminating
        {100, 0, 190, 0, 0},             // rising
        {100, 0, 10, 0, 180},            // setting
        {100, 0, 280, 0, 270},           // lower meridian: MD exactly 180
        {100, 50, 100 - 57.85, 20, 135}, // half the diurnal arc west
    };
    for (const Case& c : cases) {
        // No case expects these start values, so a call that leaves either one unwritten fails.
        double position = -5;
        std::int16_t flag = 7;
        SemiArcPosition(c.ramc, c.latitude, c.ra, c.decl, position, flag);
        EXPECT_EQ(flag, 0);
        EXPECT_NEAR(position, c.position, 0.01) << c.ra << " " << c.latitude;
    }
}

TEST(SemiArcPosition, BodiesThatDoNotRiseAndSetKeepThePosition)
{
    // At latitude 70 a body is circumpolar beyond declination 90 - 70 = 20, and 25 is past that.
    double position = 42;
    std::int16_t flag = 0;
    SemiArcPosition(0, 70, 10, 25, position, flag);
    EXPECT_EQ(flag, -1);
    EXPECT_EQ(position, 42);
}

class ChartSemiArcTest : public ::testing::Test {
  protected:
    void SetUp() override { slot_ = TakeChartSlot(); }
    void TearDown() override { ResetCalcChartList(); }
    int slot_ = 0;
};

TEST_F(ChartSemiArcTest, MeridianDistanceMinus180IsTheLowerMeridian)
{
    ChartSlot(slot_).RAMC = 0;
    ChartSlot(slot_).LatitudeUsed = 0;
    double position = 0;
    std::int16_t flag = 1;
    ChartSemiArcPosition(slot_, 180, 0, position, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_NEAR(position, 270, 1e-9);
    // A body that just grazes the horizon at the lower meridian has no
    // nocturnal arc: a flag, not a division by zero.
    ChartSlot(slot_).LatitudeUsed = 45;
    position = 11;
    ChartSemiArcPosition(slot_, 180, 45, position, flag);
    EXPECT_EQ(flag, -1);
    EXPECT_EQ(position, 11);
}

TEST_F(ChartSemiArcTest, AgreesWithThePlacidusHousePositionsOfTheLibrary)
{
    std::mt19937 random(53);
    std::uniform_real_distribution<double> unit(0, 1);
    int compared = 0;
    for (int i = 0; i < 400; ++i) {
        const double ramc = 360 * unit(random);
        const double latitude = -60 + 120 * unit(random);
        const double eps = 23.44;
        const double lon = 360 * unit(random);
        const double lat = -5 + 10 * unit(random);
        double ecl[3] = {lon, lat, 1};
        double equ[3] = {};
        swe_cotrans(ecl, equ, -eps);
        // The product is the sine of the ascensional difference: past 1 the body does not rise or
        // set, and 0.98 keeps clear of that edge.
        if (std::fabs(std::tan(latitude * DegToRadFactor) * std::tan(equ[1] * DegToRadFactor)) >
            0.98)
            continue;
        CalcChartSlot& chart = ChartSlot(slot_);
        chart.RAMC = ramc;
        chart.LatitudeUsed = latitude;
        double position = 0;
        std::int16_t flag = 1;
        ChartSemiArcPosition(slot_, equ[0], equ[1], position, flag);
        ASSERT_EQ(flag, 0);
        char serr[256] = {};
        double xpin[2] = {lon, lat};
        const double house = swe_house_pos(ramc, latitude, eps, 'P', xpin, serr);
        // Houses count against this scale: house 10 gives 30 x (1 - 10) = -270, which becomes 90,
        // the upper meridian.
        const double expected = ModReal(30 * (1 - house), 360);
        // Norm180 makes 359.999 against 0.001 a small difference across the wrap.
        EXPECT_LT(std::fabs(Norm180(position - expected)), 0.01)
            << "ramc " << ramc << " lat " << latitude << " lon " << lon;
        ++compared;
    }
    EXPECT_GT(compared, 300);
}

} // namespace
} // namespace zn
