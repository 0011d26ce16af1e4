// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>
#include <string>

#include "calc/directions/directions_env.h"
#include "calc/directions/sphere_place.h"
#include "support/case_names.h"

namespace zn::test {
namespace {

// One speculum from four values and what it must show.
struct SpeculumCase {
    const char* name;
    // Inputs in degrees, in the argument order of Speculum::Init.
    double ra, decl, latitude, ramc;
    // With A the ascensional difference, the semi-arcs are 90 + A and 90 - A, and the oblique
    // ascension and descension are RA - A and RA + A, reduced to 0..360. A point that never
    // crosses the horizon has no A: its semi-arcs are 180 and 0, and both oblique values equal the
    // RA.
    double ad, dsa, nsa, oa, od; // NaN: not a number expected
    // umd is RA less RAMC, signed. mundane runs from 0 rising through 90 lower meridian and 180
    // setting to 270 upper meridian, each quadrant shared out by semi-arc. Above the horizon it is
    // 270 + 90 * umd / dsa: NeverSets has 270 + 90 * 90 / 180 = 315. Below it the lower meridian
    // distance and nsa serve: NeverRises has 90 - 90 * 90 / 180 = 45.
    double umd, mundane;
    bool crosses;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const SpeculumCase& c, std::ostream* os)
{
    *os << c.name;
}

class SpeculumCaseTest : public testing::TestWithParam<SpeculumCase> {};

void ExpectValue(double expected, double actual, const char* what)
{
    // NaN compares unequal even to itself, so EXPECT_NEAR would fail on a NaN that is expected.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << " " << actual;
    else
        EXPECT_NEAR(actual, expected, 1e-9) << what;
}

TEST_P(SpeculumCaseTest, DerivedValues)
{
    const SpeculumCase& c = GetParam();
    Speculum s;
    s.Init(c.ra, c.decl, c.latitude, c.ramc);
    ExpectValue(c.ad, s.AscensionalDifference(), "AD");
    ExpectValue(c.dsa, s.DaySemiArc(), "DSA");
    ExpectValue(c.nsa, s.NightSemiArc(), "NSA");
    ExpectValue(c.oa, s.ObliqueAscension(), "OA");
    ExpectValue(c.od, s.ObliqueDescension(), "OD");
    ExpectValue(c.umd, s.UpperMeridianDistance(), "UMD");
    ExpectValue(c.mundane, s.PlacidusMundanePosition(), "mundane position");
    EXPECT_EQ(s.CrossesHorizon(), c.crosses);
}

const double kNaN = NotANumber;
// tan 52 tan 20 = 0.4659 gives AD 27.767...; at 70 N a declination of 25
// never sets (tan 70 tan 25 > 1), one of -25 never rises.
const double kAD =
    std::asin(std::tan(52 * DegToRadFactor) * std::tan(20 * DegToRadFactor)) / DegToRadFactor;

// On the horizon the meridian distance equals the day semi-arc. The rising row has RA 10 +
// 117.767, hence umd 117.767 and a position of 270 + 90 = 360, reduced to 0; the setting row
// mirrors it to 270 - 90 = 180.
INSTANTIATE_TEST_SUITE_P(
    Table, SpeculumCaseTest,
    testing::Values(
        SpeculumCase{"OnTheEquator", 40, 0, 52, 10, 0, 90, 90, 40, 40, 30, 300, true},
        SpeculumCase{"ChartAtTheEquator", 40, 20, 0, 10, 0, 90, 90, 40, 40, 30, 300, true},
        SpeculumCase{"NeverSets", 100, 25, 70, 10, kNaN, 180, 0, 100, 100, 90, 315, false},
        SpeculumCase{"NeverRises", 100, -25, 70, 10, kNaN, 0, 180, 100, 100, 90, 45, false},
        SpeculumCase{"OnTheUpperMeridian", 10, 20, 52, 10, kAD, 90 + kAD, 90 - kAD, 370 - kAD,
                     10 + kAD, 0, 270, true},
        SpeculumCase{"OnTheRisingHorizon", 10 + 90 + kAD, 20, 52, 10, kAD, 90 + kAD, 90 - kAD,
                     10 + 90, 10 + 90 + 2 * kAD, 90 + kAD, 0, true},
        SpeculumCase{"OnTheSettingHorizon", 10 - 90 - kAD + 360, 20, 52, 10, kAD, 90 + kAD,
                     90 - kAD, 360 - 80 - 2 * kAD, 360 - 80, -90 - kAD, 180, true},
        // Never sets, exactly on the lower meridian: no night arc to divide.
        SpeculumCase{"NeverSetsOnTheLowerMeridian", 190, 25, 70, 10, kNaN, 180, 0, 190, 190, -180,
                     90, false}),
    [](const testing::TestParamInfo<SpeculumCase>& info) { return std::string(info.param.name); });

TEST(SpeculumTest, DiagnosticLine)
{
    EXPECT_EQ(Speculum::OutputFormat(5.5), "      5.5");
    EXPECT_EQ(Speculum::OutputFormat(123.456), "   123.46");
    Speculum s;
    // The input of the OnTheEquator row, so the columns can be checked against it: the last one,
    // headed PropArc, is the mundane position 300.
    s.Init(40, 0, 52, 10);
    // Whole values keep the pattern's point, as the runtime's Format does.
    EXPECT_EQ(s.DebugPrint("Sun"),
              "  Sun             0.      40.       0.      90.      30.      40.     300.");
    s.DebugPrintHeadings();
    EXPECT_EQ(s.HeadingText(), " PointName AscDiff  RA       Declin   DaySemAr UMerDist ObAsc    "
                               "PropArc  ");
}

TEST(SpeculumTest, MeridianPoleAndLowerMeridianDistance)
{
    Speculum s;
    s.Init(10, 20, 52, 10);
    EXPECT_EQ(s.LowerMeridianDistance(), -180); // the half-open reduction
    EXPECT_EQ(s.MeridianDistance(), 0);
    // The point culminates 52 - 20 = 32 degrees from the zenith, yet 0 is expected: on the
    // meridian this distance vanishes whatever the declination. The pole is then 0 too, which
    // leaves the oblique ascension under it equal to the RA, 10.
    EXPECT_NEAR(s.ZenithDistance(), 0, 1e-12);
    EXPECT_NEAR(s.Pole(), 0, 1e-12);
    EXPECT_NEAR(s.AscensionalDifferenceUnderPole(), 0, 1e-12);
    EXPECT_NEAR(s.ObliqueAscensionUnderPole(), 10, 1e-12);
    EXPECT_EQ(s.RegioMundanePosition(), s.ObliqueAscensionUnderPole());
    // A new speculum stands at RAMC 90.
    EXPECT_EQ(Speculum().RAMC(), 90);
}

// The Placidus mundane position and the Regiomontanus oblique ascension
// under the pole against the library's house positions, for places with
// latitude all round the sky at 52 N and 35 S; right ascension and
// declination by the library's coordinate change.
TEST(SpeculumTest, PositionsAgreeWithTheLibrary)
{
    // The coordinate change and the house positions must share one obliquity, or the two sides
    // would describe different places.
    const double eps = 23.44;
    int checked = 0;
    for (const double phi : {52.0, -35.0})
        for (double ramc = 5; ramc < 360; ramc += 47)
            for (double lon = 3; lon < 360; lon += 29)
                for (const double lat : {-4.5, 0.0, 3.2}) {
                    double ra = 0, decl = 0;
                    Equatorial(lon, lat, eps, ra, decl);
                    Speculum s;
                    s.Init(ra, decl, phi, ramc);
                    // Declinations here stay below about 28 degrees, under the 90 - 52 = 38 at
                    // which points stop setting, so every place has both semi-arcs.
                    ASSERT_TRUE(s.CrossesHorizon());
                    const std::string where = "phi " + std::to_string(phi) + " ramc " +
                                              std::to_string(ramc) + " lon " + std::to_string(lon) +
                                              " lat " + std::to_string(lat);
                    // Norm180 takes the difference around the circle, so 359.9999999 against 0
                    // counts as close.
                    EXPECT_NEAR(Norm180(s.PlacidusMundanePosition() -
                                        HousePosition('P', ramc, phi, eps, lon, lat)),
                                0, 1e-6)
                        << where;
                    // The oblique ascension under the pole is counted along the equator, not from
                    // the horizon. RAMC + 90 is its value at the rising point, so subtracting that
                    // gives the library's scale with 0 rising.
                    EXPECT_NEAR(Norm180(s.ObliqueAscensionUnderPole() - ramc - 90 -
                                        HousePosition('R', ramc, phi, eps, lon, lat)),
                                0, 1e-6)
                        << where;
                    ++checked;
                }
    // Keeps the test from passing with nothing compared, should a loop bound or step be changed
    // badly.
    EXPECT_GT(checked, 0);
}

TEST_F(PrimaryDirectionsTest, SpeculumOfAChartPoint)
{
    for (const DirectionChart& c : {kNorthChart, kSouthChart}) {
        const int slot = Chart(c);
        const CalcChartSlot& chart = ChartSlot(slot);
        for (const int p : {ptMoon, ptMercury, ptVenus, ptMars, ptPluto}) {
            Speculum s;
            s.InitToChart(slot, p, calc);
            double ra = 0, decl = 0;
            Equatorial(chart.Longitude[p], chart.Latitude[p], chart.Obliquity, ra, decl);
            // With latitude 0 the checks below could not tell a speculum that uses the point's
            // latitude from one that ignores it.
            EXPECT_NE(chart.Latitude[p], 0) << p;
            EXPECT_NEAR(Norm180(s.RightAscension() - ra), 0, 1e-9) << c.name << " " << p;
            EXPECT_NEAR(s.Declination(), decl, 1e-9) << c.name << " " << p;
            // Latitude and RAMC are expected exactly as the chart holds them, hence no tolerance.
            EXPECT_EQ(s.Latitude(), chart.LatitudeUsed);
            EXPECT_EQ(s.RAMC(), chart.RAMC);
        }
        // A zodiac point: latitude 0 on the ecliptic.
        Speculum z;
        z.InitToZodiacPt(123.4, slot);
        double ra = 0, decl = 0;
        Equatorial(123.4, 0, chart.Obliquity, ra, decl);
        // Plain difference: this right ascension is far from the 0/360 seam.
        EXPECT_NEAR(z.RightAscension(), ra, 1e-9);
        EXPECT_NEAR(z.Declination(), decl, 1e-9);
    }
}

} // namespace
} // namespace zn::test
