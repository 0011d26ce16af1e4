// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/coordinates.h"
#include "core/settings/calc_settings.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "core/basic/numeric.h"
#include "core/settings/program_settings.h"
#include "support/case_names.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Checks conversions between ecliptic, equatorial, horizontal and rectangular coordinates,
// together with zodiac offsets and midpoints. Expected values come from Swiss Ephemeris where it
// has a matching function, and otherwise from closed forms, central differences or a round trip
// through the inverse. Angles that may cross 0 are mostly compared through Norm180 of their
// difference. Some tests write to the shared ProgramSettings, and they do so before calling
// CalcOptions(), so that the options can reflect the new value.
constexpr double kMeanObliquity = 23.4392911;

class CoordinatesTest : public test::CalcTest {};

struct SiderealCase {
    const char* name;
    int code;
    int sidMode; // the library's sidereal mode of the same zodiac
};

// GoogleTest finds this overload through the namespace of the type, so it has to stay beside the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const SiderealCase& c, std::ostream* os)
{
    *os << c.name;
}

class ZodiacOffsetTest : public test::CalcTest,
                         public ::testing::WithParamInterface<SiderealCase> {};

// The offset is minus the library's true ayanamsa (with nutation), within
// 3 arc seconds from 1800 to 2100. The library defines DeLuce, JN Bhasin and
// Sri Yukteswar on other epochs and values, so they are not compared.
TEST_P(ZodiacOffsetTest, OffsetIsMinusTheLibrarysTrueAyanamsa)
{
    const SiderealCase c = GetParam();
    // The library keeps the sidereal mode as global state, so it must be set before the ayanamsa
    // is asked for. The two zeros matter only for a user-defined mode.
    swe_set_sid_mode(c.sidMode, 0, 0);
    for (double jd : {2378496.5, 2415020.0, 2451545.0, 2488070.0}) {
        double ayanamsa = 0;
        char serr[AS_MAXCH] = {0};
        swe_get_ayanamsa_ex(jd, 0, &ayanamsa, serr);
        EXPECT_NEAR(ZodiacOffset(c.code, jd, true, CalcOptions()), -ayanamsa, 3.0 / 3600)
            << "JD " << jd;
    }
}

INSTANTIATE_TEST_SUITE_P(Zodiacs, ZodiacOffsetTest,
                         ::testing::Values(SiderealCase{"FaganAllen", 2, SE_SIDM_FAGAN_BRADLEY},
                                           SiderealCase{"Lahiri", 3, SE_SIDM_LAHIRI},
                                           SiderealCase{"Raman", 5, SE_SIDM_RAMAN},
                                           SiderealCase{"UshaShashi", 6, SE_SIDM_USHASHASHI},
                                           SiderealCase{"Krishnamurti", 7, SE_SIDM_KRISHNAMURTI},
                                           SiderealCase{"DjwhalKhul", 8, SE_SIDM_DJWHAL_KHUL}),
                         test::NameOfCase{});

TEST_F(CoordinatesTest, ZodiacOffsetEdgeCases)
{
    EXPECT_EQ(ZodiacOffset(1, 2451545.0, true, CalcOptions()), 0);
    // Worked out: 337.53953 - 360 is -22.46047, and the two sine terms, in arc seconds, add about
    // -17.35, so the offset is about -22.4653 degrees.
    const double lahiri1900 = 337.53953 - 360 + 17.23 * SinDeg(259.1833333333) / 3600 +
                              1.27 * SinDeg(559.3933333333) / 3600;
    EXPECT_NEAR(ZodiacOffset(3, 2415020.0, false, CalcOptions()), lahiri1900, 1e-9);
    // Zodiac 10 takes its value from the user's setting, while 9 and 18 have none and give 0.
    ProgramSettings.UserSVP = 335.5;
    EXPECT_EQ(ZodiacSVP(10, CalcOptions()), 335.5);
    EXPECT_EQ(ZodiacSVP(9, CalcOptions()), 0);
    EXPECT_EQ(ZodiacSVP(18, CalcOptions()), 0);
    // Zodiac code 0 defers to the Ayanamsa setting, so with 3 stored there it must equal an
    // explicit 3 to the last bit.
    ProgramSettings.Ayanamsa = 3;
    EXPECT_EQ(ZodiacOffset(0, 2451545.0, true, CalcOptions()),
              ZodiacOffset(3, 2451545.0, true, CalcOptions()));
    EXPECT_TRUE(IsSiderealZodiac(10));
    // Zodiac 9 has an offset too, the negated node tested below, yet it does not count as
    // sidereal.
    EXPECT_FALSE(IsSiderealZodiac(9));
    // The default house system depends on the zodiac: sidereal zodiac 3 gives 26, and zodiac 1,
    // whose offset is 0, gives 5.
    EXPECT_EQ(DefaultHouseSystemFor(3, CalcOptions()), 26);
    EXPECT_EQ(DefaultHouseSystemFor(1, CalcOptions()), 5);
}

TEST_F(CoordinatesTest, DraconicOffsetIsMinusTheNode)
{
    for (bool trueNode : {false, true}) {
        double xx[6] = {0};
        char serr[AS_MAXCH] = {0};
        swe_calc(2451545.0, trueNode ? SE_TRUE_NODE : SE_MEAN_NODE, SEFLG_SPEED, xx, serr);
        // xx[0] is the node's longitude in degrees. The flag has to select the same kind of node
        // on both sides, because the mean and true node can differ by more than a degree.
        EXPECT_NEAR(ZodiacOffset(9, 2451545.0, trueNode, CalcOptions()), -xx[0], 1e-12);
    }
}

// Ecliptic to equatorial against swe_cotrans, and back through the inverse.
TEST_F(CoordinatesTest, EquatorialCoordinatesMatchTheLibraryAndInvert)
{
    // The conversions take the sine and cosine of the obliquity rather than the angle, so a caller
    // can work them out once for many points.
    const double s = SinDeg(kMeanObliquity), c = CosDeg(kMeanObliquity);
    for (double lambda = 0; lambda < 360; lambda += 22.5) {
        for (double beta : {-60.0, -5.0, 0.0, 7.0, 80.0}) {
            double in[3] = {lambda, beta, 1}, out[3];
            // swe_cotrans turns ecliptic into equatorial coordinates for a negative obliquity and
            // goes the other way for a positive one.
            swe_cotrans(in, out, -kMeanObliquity);
            double alpha, delta;
            EclipticToEquatorial(lambda, beta, s, c, alpha, delta);
            // Comparing the reduced difference lets 359.9999999999 and 0 pass as equal; a plain
            // comparison would fail at the start of the circle.
            EXPECT_NEAR(Norm180(alpha - out[0]), 0, 1e-9) << lambda << " " << beta;
            EXPECT_NEAR(delta, out[1], 1e-9) << lambda << " " << beta;
        }
        CalcChartSlot slot;
        // LongitudeOfRA answers in the slot's own zodiac, so the offset of -24 must reappear in
        // the result: for lambda 0 it is 336, which is -24 on the circle.
        slot.ZodiacOffset = -24.0;
        double alpha, delta;
        EclipticToEquatorial(lambda, 0, s, c, alpha, delta);
        EXPECT_NEAR(Norm180(LongitudeOfRA(slot, s, c, alpha) - (lambda - 24)), 0, 1e-9);
        // One declination belongs to two ecliptic longitudes, lambda and 180 - lambda. The
        // reference one degree past lambda selects the one started from.
        const double back = LongitudeForDeclination(delta, lambda + 1, kMeanObliquity, false);
        EXPECT_NEAR(Norm180(back - lambda), 0, 1e-9);
    }
    double alpha, delta;
    // At longitude 90 the ecliptic reaches its greatest declination, which equals the obliquity,
    // and right ascension is 90 as well.
    EclipticToEquatorial(90, 0, s, c, alpha, delta);
    EXPECT_NEAR(alpha, 90, 1e-12);
    EXPECT_NEAR(delta, kMeanObliquity, 1e-12);
}

TEST_F(CoordinatesTest, LongitudeForDeclinationPicksTheNearerOrTheOther)
{
    // At the greatest declination both solutions meet at 90, so the flag changes nothing. The
    // tolerance is wide because the arcsine is steep near 1: an error of 1e-16 in the sine grows
    // to about 1e-8 radians.
    EXPECT_NEAR(LongitudeForDeclination(kMeanObliquity, 10, kMeanObliquity, false), 90, 1e-6);
    EXPECT_NEAR(LongitudeForDeclination(kMeanObliquity, 10, kMeanObliquity, true), 90, 1e-6);
    // sin 10 / sin 23.44 is about 0.4366, which gives the longitudes 25.9 and 154.1. From 200 the
    // second is 45.9 degrees away and the first 174.1, so 154.1 is the nearer.
    const double near = LongitudeForDeclination(10, 200, kMeanObliquity, false);
    EXPECT_GT(near, 90);
    EXPECT_LT(near, 180);
    EXPECT_LT(LongitudeForDeclination(10, 200, kMeanObliquity, true), 90);
    // Beyond the obliquity the value folds back instead of failing.
    EXPECT_TRUE(std::isfinite(LongitudeForDeclination(40, 0, kMeanObliquity, false)));
}

// A declination of 0 has the solutions 0 and 180; a reference of 90 or 270
// lies exactly between them. A tie gives 180 as the nearer one and 0 as the
// other one.
TEST_F(CoordinatesTest, LongitudeForDeclinationTieRule)
{
    for (double reference : {90.0, 270.0}) {
        SCOPED_TRACE(reference);
        EXPECT_EQ(LongitudeForDeclination(0, reference, kMeanObliquity, false), 180);
        EXPECT_EQ(LongitudeForDeclination(0, reference, kMeanObliquity, true), 0);
    }
    // One degree off the tie decides it: 91 lies 89 degrees from 180 and 91 from 0, and for 89 the
    // distances are swapped.
    EXPECT_EQ(LongitudeForDeclination(0, 91, kMeanObliquity, false), 180);
    EXPECT_EQ(LongitudeForDeclination(0, 89, kMeanObliquity, false), 0);
    EXPECT_EQ(LongitudeForDeclination(0, 89, kMeanObliquity, true), 180);
}

// Motions of right ascension and declination against central differences,
// also where cos(lambda) is 0.
TEST_F(CoordinatesTest, EquatorialMotionsMatchFiniteDifferences)
{
    // h is a time step in days, as the speeds are in degrees a day. The error of a central
    // difference shrinks with the square of h, which keeps it below the tolerance of 1e-6.
    const double s = SinDeg(kMeanObliquity), c = CosDeg(kMeanObliquity), h = 1e-4;
    for (double lambda : {13.0, 90.0, 170.0, 270.0, 333.3}) {
        const double lambdaSpeed = 1.2, beta = 3.5, betaSpeed = -0.3;
        double alpha, alphaSpeed, delta, deltaSpeed, a0, d0, a1, d1;
        EclipticToEquatorialSpeeds(lambda, lambdaSpeed, beta, betaSpeed, s, c, alpha, alphaSpeed,
                                   delta, deltaSpeed);
        // Both coordinates move with their own speeds, half the interval back and half forward, so
        // the difference holds the combined effect of the two motions.
        EclipticToEquatorial(lambda - lambdaSpeed * h, beta - betaSpeed * h, s, c, a0, d0);
        EclipticToEquatorial(lambda + lambdaSpeed * h, beta + betaSpeed * h, s, c, a1, d1);
        EXPECT_NEAR(alphaSpeed, Norm180(a1 - a0) / (2 * h), 1e-6) << lambda;
        EXPECT_NEAR(deltaSpeed, (d1 - d0) / (2 * h), 1e-6) << lambda;
        // The longitude is given in a zodiac shifted by 20, with that shift as the last argument.
        // It has to be taken off first, since declination depends on the tropical longitude; the
        // result then equals the one for lambda itself.
        EXPECT_NEAR(DeclinationSpeed(lambda + 20, lambdaSpeed, beta, betaSpeed, kMeanObliquity, 20),
                    deltaSpeed, 1e-12);
    }
}

TEST_F(CoordinatesTest, SphericalAndRectangularRoundTrip)
{
    const SphericalMotion in{123.4, -5.6, 1.7, 0.9, -0.02, 0.003};
    const SphericalMotion out = RectangularToSpherical(SphericalToRectangular(in));
    EXPECT_NEAR(out.lambda, in.lambda, 1e-10);
    EXPECT_NEAR(out.beta, in.beta, 1e-10);
    EXPECT_NEAR(out.r, in.r, 1e-12);
    // Speeds get looser limits than places, so the round trip has to restore them less closely:
    // 1e-5 degrees a day against 1e-10 degrees.
    EXPECT_NEAR(out.lambdaSpeed, in.lambdaSpeed, 1e-5);
    EXPECT_NEAR(out.betaSpeed, in.betaSpeed, 1e-5);
    EXPECT_NEAR(out.rSpeed, in.rSpeed, 1e-7);
    // At latitude 90 the whole distance of 2 falls on the z axis, which fixes both the axis and
    // the order of the first three fields.
    const RectangularMotion xyz = SphericalToRectangular(SphericalMotion{0, 90, 2, 0, 0, 0});
    EXPECT_NEAR(xyz.z, 2, 1e-12);
}

// Azimuth from north through east against swe_azalt (which counts from the
// south through west), at the library's own sidereal time.
TEST_F(CoordinatesTest, AzimuthAltitudeMatchesTheLibrary)
{
    const double jd = 2451545.25, eastLongitude = 13.4, latitude = 52.5;
    double nutation[6] = {0};
    char serr[AS_MAXCH] = {0};
    swe_calc_ut(jd, SE_ECL_NUT, 0, nutation, serr);
    // swe_sidtime gives Greenwich sidereal time in hours. Times 15 it is in degrees, and adding
    // the eastern longitude makes it the right ascension on the local meridian.
    const double ramc = Norm360(swe_sidtime(jd) * 15 + eastLongitude);
    for (double alpha = 0; alpha < 360; alpha += 45) {
        for (double delta : {-30.0, 0.0, 20.0, 60.0}) {
            double geopos[3] = {eastLongitude, latitude, 0}, in[3] = {alpha, delta, 1}, out[3];
            swe_azalt(jd, SE_EQU2HOR, geopos, 0, 10, in, out);
            double azimuth, altitude;
            AzimuthAltitudeOf(alpha, delta, ramc, latitude, azimuth, altitude);
            EXPECT_NEAR(Norm180(azimuth - (out[0] + 180)), 0, 1e-7) << alpha << " " << delta;
            // out[1] is the true altitude. The library puts the altitude with refraction in
            // out[2], which would not match a purely geometric conversion.
            EXPECT_NEAR(altitude, out[1], 1e-7) << alpha << " " << delta;
        }
    }
    double azimuth, altitude;
    // A right ascension equal to that of the meridian means the body is culminating: due south, at
    // 90 - 45 + 10 = 55 degrees.
    AzimuthAltitudeOf(100, 10, 100, 45, azimuth, altitude);
    EXPECT_NEAR(azimuth, 180, 1e-12);
    EXPECT_NEAR(altitude, 55, 1e-12);
}

TEST_F(CoordinatesTest, GeocentricLatitudeCorrection)
{
    // The correction is geocentric minus geographic latitude, about -11.5 arc minutes at 45 north.
    // It brings the latitude nearer to the equator, so its sign flips in the south and it vanishes
    // at 0.
    EXPECT_NEAR(GeocentricLatitudeCorrection(45), -0.19243, 1e-5);
    EXPECT_EQ(GeocentricLatitudeCorrection(0), 0);
    EXPECT_NEAR(GeocentricLatitudeCorrection(-45), 0.19243, 1e-5);
}

struct MidpointCase {
    const char* name;
    int method;
    // Input: the ecliptic places of the two points and one speed in longitude that both share.
    double lambda1, beta1, lambda2, beta2, speed;
    // Expected ecliptic place of the midpoint.
    double lambda, beta;
};

void PrintTo(const MidpointCase& c, std::ostream* os)
{
    *os << c.name;
}

class MidpointTest : public test::CalcTest, public ::testing::WithParamInterface<MidpointCase> {};

TEST_P(MidpointTest, MidpointByMethod)
{
    const MidpointCase c = GetParam();
    MidpointInput a{c.lambda1, c.speed, c.beta1, 0, 0}, b{c.lambda2, c.speed, c.beta2, 0, 0};
    // The equatorial fields must be filled before the call, because method 1 averages the
    // declinations instead of deriving them from the ecliptic midpoint.
    EclipticToEquatorial(a.lambda, a.beta, SinDeg(kMeanObliquity), CosDeg(kMeanObliquity), a.alpha,
                         a.delta);
    EclipticToEquatorial(b.lambda, b.beta, SinDeg(kMeanObliquity), CosDeg(kMeanObliquity), b.alpha,
                         b.delta);
    ProgramSettings.RADecMPMethod = c.method;
    const MidpointResult m = MidpointByMethod(kMeanObliquity, 0, a, b, CalcOptions().radecMPMethod);
    EXPECT_NEAR(m.lambda, c.lambda, 1e-9);
    EXPECT_NEAR(m.beta, c.beta, 1e-9);
    // Method 1 yields the mean of the two declinations. In the other methods the equatorial place
    // must follow from the ecliptic midpoint, and method 2 takes latitude 0 for it even though it
    // reports the mean latitude. A negative speed is left out, because its longitude comes back
    // negated and would not convert to the same place.
    if (c.method == 1) {
        EXPECT_NEAR(m.delta, (a.delta + b.delta) / 2, 1e-12);
    } else if (c.speed >= 0) {
        double alpha, delta;
        EclipticToEquatorial(m.lambda, c.method == 2 ? 0 : m.beta, SinDeg(kMeanObliquity),
                             CosDeg(kMeanObliquity), alpha, delta);
        EXPECT_NEAR(m.alpha, alpha, 1e-9);
        EXPECT_NEAR(m.delta, delta, 1e-9);
    }
}

// For 350 and 10 a plain mean would give 180, but the shorter arc gives 0, and the latitude is (2
// + 4) / 2 = 3. With both speeds at -1 the midpoint of 100 and 140 comes back as -120: the sign
// marks retrograde motion, so callers must not reduce it to the circle before reading it.
INSTANTIATE_TEST_SUITE_P(
    Methods, MidpointTest,
    ::testing::Values(MidpointCase{"ShorterArc", 0, 350, 2, 10, 4, 1, 0, 3},
                      MidpointCase{"EquatorialMean", 1, 100, 2, 140, 4, 1, 120, 3},
                      MidpointCase{"OnTheEcliptic", 2, 100, 2, 140, 4, 1, 120, 3},
                      // atan(tan 10 / cos 20): the great circle bulges towards the pole.
                      MidpointCase{"GreatCircle", 3, 100, 10, 140, 10, 1, 120, 10.6275841383309},
                      MidpointCase{"RetrogradeNegates", 0, 100, 0, 140, 0, -1, -120, 0}),
    test::NameOfCase{});

} // namespace
} // namespace zn
