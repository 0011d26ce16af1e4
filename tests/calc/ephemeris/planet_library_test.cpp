// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemeris/planet_library.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/numeric.h"
#include "support/case_names.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Catalogue rows of the library's sefstars.txt (ICRS, proper motion in RA
// already times cos(declination), milli-arcseconds per year, parallax in
// milli-arcseconds), written as a fixed-star record holds them.
struct StarCase {
    const char* name;
    double ra;                // degrees
    double dec;               // degrees
    std::int32_t pmRA, pmDec; // micro-arcseconds per year
    std::int16_t parallax;    // 0.1 milli-arcsecond
};

void PrintTo(const StarCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr double Hms(double h, double m, double s)
{
    return (h + m / 60 + s / 3600) * 15;
}
constexpr double Dms(double d, double m, double s)
{
    return d < 0 ? d - m / 60 - s / 3600 : d + m / 60 + s / 3600;
}

const StarCase kStars[] = {
    {"Regulus", Hms(10, 8, 22.31099), Dms(11, 58, 1.9516), -248730, 5590, 411},
    {"Spica", Hms(13, 25, 11.57937), -Dms(11, 9, 40.7501), -42350, -30670, 131},
    {"Aldebaran", Hms(4, 35, 55.23907), Dms(16, 30, 33.4885), 63450, -188940, 489},
};

class StarPositionTest : public test::CalcTest, public ::testing::WithParamInterface<StarCase> {};

// Apparent place of date against swe_fixstar2 at several epochs, within
// about one arc second.
TEST_P(StarPositionTest, ApparentPlaceMatchesSweFixstar2)
{
    const StarCase star = GetParam();
    const double arcSecond = 1.0 / 3600;
    for (double jd : {2378496.5, 2415020.0, 2451545.0, 2469807.5, 2488070.0}) {
        double ra, dec, lon, lat;
        CalcStarPos(star.ra, star.dec, star.pmRA, star.pmDec, star.parallax, jd, 0, ra, dec, lon,
                    lat);
        const SwissEphLocaleScope classicNumbers; // the oracle reads its star file
        char name[AS_MAXCH];
        char serr[AS_MAXCH] = {0};
        double ecliptic[6] = {0}, equatorial[6] = {0};
        std::snprintf(name, sizeof name, "%s", star.name);
        ASSERT_GE(swe_fixstar2(name, jd, SEFLG_SWIEPH, ecliptic, serr), 0) << serr;
        std::snprintf(name, sizeof name, "%s", star.name);
        ASSERT_GE(swe_fixstar2(name, jd, SEFLG_SWIEPH | SEFLG_EQUATORIAL, equatorial, serr), 0);
        EXPECT_NEAR(Norm180(lon - ecliptic[0]), 0, arcSecond) << "JD " << jd;
        EXPECT_NEAR(lat, ecliptic[1], arcSecond) << "JD " << jd;
        EXPECT_NEAR(Norm180(ra - equatorial[0]) * CosDeg(dec), 0, arcSecond) << "JD " << jd;
        EXPECT_NEAR(dec, equatorial[1], arcSecond) << "JD " << jd;
        EXPECT_GE(lon, 0);
        EXPECT_LT(lon, 360);
    }
}

INSTANTIATE_TEST_SUITE_P(BrightStars, StarPositionTest, ::testing::ValuesIn(kStars),
                         test::NameOfCase{});

// The record's 26 bytes from offset 46, field by field:
//   RA double | pmRA Long | Dec double | pmDec Long | parallax Int16
TEST(StarDataTest, RecordBytesRoundTripInFileOrder)
{
    const StarCatalogueValues regulus{152.0929625, 11.9672088, -248730, 5590, 411};
    const std::string bytes = EncodeStarData(regulus);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(kStarDataBytes));
    EXPECT_EQ(bytes.substr(8, 4), std::string("\x66\x34\xFC\xFF", 4)) << "-248730";
    EXPECT_EQ(bytes.substr(24, 2), std::string("\x9B\x01", 2)) << "411";
    const StarCatalogueValues back = DecodeStarData(bytes);
    EXPECT_EQ(back.rightAscension, regulus.rightAscension);
    EXPECT_EQ(back.declination, regulus.declination);
    EXPECT_EQ(back.properMotionRA, regulus.properMotionRA);
    EXPECT_EQ(back.properMotionDeclination, regulus.properMotionDeclination);
    EXPECT_EQ(back.parallax, regulus.parallax);
}

class MoonParallaxTest : public test::CalcTest {};

// The horizontal parallax from the library's own Moon distance.
TEST_F(MoonParallaxTest, MoonParallaxFollowsTheMoonsDistance)
{
    for (double T : {0.0, 0.9999, 1.2345}) {
        double xx[6] = {0};
        char serr[AS_MAXCH] = {0};
        swe_calc(T * 36525 + 2415020, SE_MOON, SEFLG_SPEED, xx, serr);
        double parallax = 0;
        CalcMonParallax(T, parallax);
        const double expected = std::asin(6378.137 / (xx[2] * 149597870.7)) * 180 / Pi;
        EXPECT_NEAR(parallax, expected, 1e-12);
        EXPECT_GT(parallax, 0.89);
        EXPECT_LT(parallax, 1.03);
    }
}

} // namespace
} // namespace zn
