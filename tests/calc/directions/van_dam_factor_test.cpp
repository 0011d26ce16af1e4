// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>

#include "calc/directions/directions_env.h"

namespace zn::test {
namespace {

// The proportional semi-arc factor of an ecliptic degree, worked here from
// the library's right ascension: meridian distance over the diurnal
// semi-arc, tan(decl) = sin(ra) tan(obliquity) for a point on the ecliptic.
double Factor(double lon, double ramc, double phi, double eps)
{
    double ra = 0, decl = 0;
    Equatorial(lon, 0, eps, ra, decl);
    const double ad = std::asin(std::tan(phi * DegToRadFactor) * std::tan(decl * DegToRadFactor)) /
                      DegToRadFactor;
    return Norm180(ra - ramc) / (90 + ad);
}

TEST(VanDamFactorTest, AnglesTiesAndTheEquator)
{
    const PrimaryVanDamClass vanDam;
    const double eps = 23.44, ramc = 200, phi = 48;
    double value = 0, product = 0;
    bool below = true;

    // The MC degree has RA = RAMC: factor 0, above.
    double ra = 0, decl = 0;
    Equatorial(RightAscensionToLongitude(ramc, eps), 0, eps, ra, decl);
    ASSERT_NEAR(ra, ramc, 1e-9);
    const double mc = RightAscensionToLongitude(ramc, eps);
    vanDam.GetProportionalAscensionFactor(ramc, phi, mc, 0, mc + 95, eps, value, product, below);
    EXPECT_NEAR(value, 0, 1e-9);
    EXPECT_FALSE(below);
    EXPECT_NEAR(product, std::tan(phi * DegToRadFactor) * std::tan(eps * DegToRadFactor), 1e-12);

    // On the Ascendant: not below; a thousandth of a degree after it: below,
    // measured by its opposite point.
    const double asc = 150;
    vanDam.GetProportionalAscensionFactor(ramc, phi, asc, 0, asc, eps, value, product, below);
    EXPECT_FALSE(below);
    EXPECT_NEAR(value, Factor(asc, ramc, phi, eps), 1e-9);
    vanDam.GetProportionalAscensionFactor(ramc, phi, asc + 0.001, 0, asc, eps, value, product,
                                          below);
    EXPECT_TRUE(below);
    EXPECT_NEAR(value, Factor(asc + 180.001, ramc, phi, eps), 1e-9);

    // At the equator every semi-arc is 90.
    for (const double lon : {10.0, 95.0, 222.0}) {
        vanDam.GetProportionalAscensionFactor(ramc, 0, lon, 0, lon + 1, eps, value, product, below);
        Equatorial(lon, 0, eps, ra, decl);
        EXPECT_EQ(product, 0);
        EXPECT_NEAR(value, Norm180(ra - ramc) / 90, 1e-9) << lon;
    }

    // Beyond the polar circle the semi-arc is held at 0 or 180: no NaN.
    for (double lon = 0; lon < 360; lon += 15) {
        vanDam.GetProportionalAscensionFactor(ramc, 80, lon, 0, 0, eps, value, product, below);
        EXPECT_TRUE(std::isfinite(value)) << lon;
    }
}

} // namespace
} // namespace zn::test
