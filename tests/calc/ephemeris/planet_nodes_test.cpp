// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemeris/planet_nodes.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "core/basic/numeric.h"
#include "core/values/chart_points.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

constexpr double kJ1900 = 2415020.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class PlanetNodesTest : public test::CalcTest {};

// A series with constant elements (no time terms).
PlanetNodeSeries Fixed(double a, double e, double perihelion, double node)
{
    PlanetNodeSeries s{};
    s[0] = a;
    s[1] = e;
    s[5] = perihelion;
    s[9] = node;
    return s;
}

// Vulcan has no orbit the library knows, so it always takes the series.
constexpr int kSeriesPoint = ptVulcan;

// The library's own nodes of Mars, mean nodes with speed, 2000 January 1.5:
// the series (all NaN) is never used.
TEST_F(PlanetNodesTest, LibraryBodyTakesTheLibraryNodesAndNeverTheSeries)
{
    const double jd = 2451545.0;
    const double T = (jd - kJ1900) / 36525.0;
    for (int code : {1, 2}) {
        double asc[6] = {0}, dsc[6] = {0}, peri[6] = {0}, aph[6] = {0};
        char serr[AS_MAXCH] = {0};
        const int flags = SEFLG_SWIEPH | SEFLG_SPEED | (code == 2 ? SEFLG_HELCTR : 0);
        ASSERT_GE(swe_nod_aps(jd, SE_MARS, flags, SE_NODBIT_MEAN | SE_NODBIT_OSCU_BAR, asc, dsc,
                              peri, aph, serr),
                  0)
            << serr;
        PlanetNodeSeries garbage;
        garbage.fill(kNaN);
        double a = -1, d = -1, as = -1, ds = -1;
        std::int16_t found = 0;
        CalcPlanetaryNodes(ptMars, code, T, T + 1.1408e-6, 10.0, kNaN, kNaN, kNaN, kNaN, garbage, a,
                           d, as, ds, found);
        SCOPED_TRACE(code);
        EXPECT_EQ(found, -1);
        EXPECT_NEAR(a, std::fmod(asc[0] + 10.0, 360.0), 1e-9);
        EXPECT_NEAR(d, std::fmod(dsc[0] + 10.0, 360.0), 1e-9);
        EXPECT_NEAR(as, asc[3], 1e-12);
        EXPECT_NEAR(ds, dsc[3], 1e-12);
    }
}

// Hand-worked geometry: the Sun at 0 degrees and 1 AU (the Earth at 180), a
// node line along 90 degrees.
//   circle a = 1: heliocentric nodes (0, 1) and (0, -1); seen from (-1, 0)
//     they lie at 45 and 315 degrees;
//   a = 2, e = 0.5, w = 0: p = 1.5, r = 1 at the ascending node (0, 1) -> 45,
//     r = 3 at the descending node (0, -3): atan2(-3, 1) = 288.4349 degrees.
TEST_F(PlanetNodesTest, GeocentricNodesProjectTheOrbitToTheEarth)
{
    struct Case {
        double a, e, asc, dsc;
    };
    for (const Case& c : {Case{1, 0, 45, 315}, Case{2, 0.5, 45, 288.43494882}}) {
        double a = 0, d = 0, as = 0, ds = 0;
        std::int16_t found = 0;
        CalcPlanetaryNodes(kSeriesPoint, 1, 0.5, 0.5 + 1e-5, 0, 0, 1, 0, 1, Fixed(c.a, c.e, 0, 90),
                           a, d, as, ds, found);
        EXPECT_EQ(found, -1);
        EXPECT_NEAR(a, c.asc, 1e-7);
        EXPECT_NEAR(d, c.dsc, 1e-7);
        EXPECT_NEAR(as, 0, 1e-9) << "nothing moves";
    }
}

TEST_F(PlanetNodesTest, HeliocentricNodesAreOppositeAndTakeTheZodiacOffset)
{
    double a = 0, d = 0, as = 0, ds = 0;
    std::int16_t found = 0;
    CalcPlanetaryNodes(kSeriesPoint, 2, 0.5, 0.5 + 1e-5, -24.0, 0, 1, 0, 1, Fixed(1.5, 0.2, 30, 10),
                       a, d, as, ds, found);
    EXPECT_EQ(found, -1);
    EXPECT_NEAR(a, 346.0, 1e-9);
    EXPECT_NEAR(d, 166.0, 1e-9);
    // Geocentric they generally are not.
    CalcPlanetaryNodes(kSeriesPoint, 1, 0.5, 0.5 + 1e-5, 0, 100, 1, 100, 1, Fixed(1.5, 0.2, 30, 10),
                       a, d, as, ds, found);
    EXPECT_GT(std::fabs(std::fabs(Norm180(d - a)) - 180.0), 1.0);
}

// The node moves from 359.99 to 0.01 degrees in 0.3 days: 0.02 / 0.3 degrees
// a day, not about -1200 (or what its reduction to -180..180 would make).
TEST_F(PlanetNodesTest, NodePassingZeroMovesALittle)
{
    const double T1 = 1.0;
    const double T2 = T1 + 0.3 / 36525.0;
    PlanetNodeSeries s = Fixed(1.5, 0, 0, 0);
    s[10] = 0.02 / (T2 - T1);
    s[9] = 359.99 - s[10] * T1;
    double a = 0, d = 0, as = 0, ds = 0;
    std::int16_t found = 0;
    CalcPlanetaryNodes(kSeriesPoint, 2, T1, T2, 0, 0, 1, 0, 1, s, a, d, as, ds, found);
    EXPECT_NEAR(a, 359.99, 1e-6);
    EXPECT_NEAR(as, 0.02 / 0.3, 1e-6);
    EXPECT_NEAR(ds, 0.02 / 0.3, 1e-6);
}

TEST_F(PlanetNodesTest, NoLibraryNodesAndNoSeriesLeaveTheOutputsAlone)
{
    double a = 1, d = 2, as = 3, ds = 4;
    std::int16_t found = -1;
    CalcPlanetaryNodes(kSeriesPoint, 1, 0.5, 0.6, 0, 0, 1, 0, 1, Fixed(0, 0.5, 30, 40), a, d, as,
                       ds, found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(d, 2);
    EXPECT_EQ(as, 3);
    EXPECT_EQ(ds, 4);
}

} // namespace
} // namespace zn
