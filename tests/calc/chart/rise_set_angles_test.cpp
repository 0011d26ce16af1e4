// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/rise_set_angles.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/basic/numeric.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

struct Moments {
    double rise = 0, upper = 0, set = 0, lower = 0;
};

Moments At(double latitude, double ra, double decl)
{
    Moments m;
    CalcRiseSetAngles(SinDeg(latitude), CosDeg(latitude), ra, decl, m.rise, m.upper, m.set,
                      m.lower);
    return m;
}

// At latitude 60 a declination beyond +-30 is circumpolar or never seen.
TEST(CalcRiseSetAngles, BeyondTheCircumpolarLimit)
{
    const Moments north = At(60, 100, 40);
    EXPECT_EQ(north.rise, kNeverSets);
    EXPECT_EQ(north.set, kNeverSets);
    EXPECT_EQ(north.upper, 100);
    EXPECT_EQ(north.lower, 280);

    const Moments south = At(60, 300, -40);
    EXPECT_EQ(south.rise, kNeverRises);
    EXPECT_EQ(south.set, kNeverRises);
    EXPECT_EQ(south.upper, 300);
    EXPECT_EQ(south.lower, 120);

    // South of the equator the roles change sides.
    EXPECT_EQ(At(-60, 10, 40).rise, kNeverRises);
    EXPECT_EQ(At(-60, 10, -40).set, kNeverSets);
}

TEST(CalcRiseSetAngles, OnTheEquatorTheArcIsHalfADay)
{
    const Moments m = At(0, 10, 23);
    EXPECT_NEAR(m.rise, 280, 1e-9);
    EXPECT_NEAR(m.set, 100, 1e-9);
}

// At the RAMC of rising and of setting the library puts the body on the
// horizon: swe_azalt's true altitude, with the place's longitude chosen so
// that its RAMC (apparent sidereal time x 15 + east longitude) is the
// moment found.
TEST(CalcRiseSetAngles, TheLibraryPutsTheBodyOnTheHorizon)
{
    const double jd = 2460000.5;
    const double lst0 = swe_sidtime(jd) * 15;
    for (double latitude : {-55.0, -20.0, 0.5, 35.0, 51.5, 60.0}) {
        for (double decl : {-29.0, -12.5, 0.0, 8.0, 23.4, 29.0}) {
            for (double ra : {0.0, 137.25, 359.9}) {
                const Moments m = At(latitude, ra, decl);
                ASSERT_GE(m.rise, 0);
                for (double ramc : {m.rise, m.set}) {
                    double geopos[3] = {Norm180(ramc - lst0), latitude, 0};
                    double xin[3] = {ra, decl, 1};
                    double xaz[3] = {};
                    swe_azalt(jd, SE_EQU2HOR, geopos, 0, 10, xin, xaz);
                    EXPECT_NEAR(xaz[1], 0, 1e-7) << "lat " << latitude << " decl " << decl << " ra "
                                                 << ra << " ramc " << ramc;
                }
                // Rising is in the east (azimuth from the south, westwards).
                double geopos[3] = {Norm180(m.rise - lst0), latitude, 0};
                double xin[3] = {ra, decl, 1};
                double xaz[3] = {};
                swe_azalt(jd, SE_EQU2HOR, geopos, 0, 10, xin, xaz);
                EXPECT_GT(xaz[0], 180) << latitude << " " << decl;
            }
        }
    }
}

} // namespace
} // namespace zn
