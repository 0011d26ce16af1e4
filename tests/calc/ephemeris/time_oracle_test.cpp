// SPDX-License-Identifier: AGPL-3.0-or-later
// Sidereal time and the equation of time checked against the Swiss Ephemeris.
//
// The program's sidereal time is Newcomb's mean sidereal time. The library's
// swe_sidtime0 with zero nutation gives its mean sidereal time by the IAU
// model; between 1800 and 2400 the two models drift apart by up to 0.93 s of
// time, hence a tolerance of 1.5 s. swe_sidtime (apparent) adds the equation
// of the equinoxes, up to about 1.2 s more. The equation of time is Meeus's
// formula 28.3 fed with the library's apparent right ascension of the Sun,
// true obliquity and nutation, compared with swe_time_equ: within 0.42 s over
// the same centuries, checked to 1 s.
//
// The forms that fetch Delta T, the nutation and the Sun themselves are
// checked the same way: the zone offset of local apparent time against the
// library's equation of time (swe_time_equ, apparent less mean solar time).

#include "calc/calc_test_env.h"
#include "calc/chart/point_positions.h"
#include "calc/ephemeris/ephemeris_time.h"
#include "core/settings/calc_settings.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"

#include "support/swiss_ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace zn {
namespace {

class TimeOracle : public testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        const char* env = std::getenv("SE_EPHE_PATH");
        std::string folder = env && *env ? env : "/usr/share/libswe/ephe";
        swe_set_ephe_path(folder.data());
    }
    static void TearDownTestSuite() { swe_close(); }
};

// Difference of two times of day in hours, folded into -12..12.
double HourDifference(double a, double b)
{
    double d = std::fmod(a - b, 24.0);
    if (d > 12)
        d -= 24;
    if (d < -12)
        d += 24;
    return d;
}

// The library's mean sidereal time in hours at a Universal-time Julian day.
double MeanSiderealTime(double jdUt)
{
    return swe_sidtime0(jdUt, 23.44, 0); // the obliquity only scales the zero nutation
}

// Universal-time Julian days from 1800 to 2400, at irregular times of day so
// every hour is visited.
template <typename Check> void ForEachMoment(Check check)
{
    const double first = 2378496.5; // 1800 January 1
    const double last = 2597641.5;  // 2400 January 1
    for (double jd = first; jd < last; jd += 173.37)
        check(jd);
}

TEST_F(TimeOracle, SiderealTimeAtZeroHours)
{
    ForEachMoment([](double jd) {
        const double midnight = std::floor(jd - 0.5) + 0.5;
        EXPECT_NEAR(HourDifference(SiderealTimeAt0h(midnight), MeanSiderealTime(midnight)), 0,
                    1.5 / 3600)
            << "JD " << midnight;
        EXPECT_NEAR(HourDifference(SiderealTimeAt0h(midnight), swe_sidtime(midnight)), 0,
                    2.7 / 3600)
            << "JD " << midnight;
    });
}

TEST_F(TimeOracle, SiderealTimeOfAnEphemerisTimeJulianDay)
{
    ForEachMoment([](double jdUt) {
        const double deltaT = swe_deltat(jdUt);
        const double ours = SiderealTimeAtJD(jdUt + deltaT, deltaT);
        EXPECT_GE(ours, 0.0);
        EXPECT_LT(ours, 24.0);
        EXPECT_NEAR(HourDifference(ours, MeanSiderealTime(jdUt)), 0, 1.5 / 3600) << "JD " << jdUt;
    });
}

TEST_F(TimeOracle, EquationOfTime)
{
    double largest = 0;
    ForEachMoment([&largest](double jdUt) {
        const double jdEt = jdUt + swe_deltat(jdUt);
        double sun[6] = {};
        double nutation[6] = {};
        char error[AS_MAXCH] = {};
        ASSERT_GE(swe_calc(jdEt, SE_SUN, SEFLG_SWIEPH | SEFLG_EQUATORIAL, sun, error), 0) << error;
        ASSERT_GE(swe_calc(jdEt, SE_ECL_NUT, 0, nutation, error), 0) << error;
        const double ours = EquationOfTime(jdEt, sun[0], nutation[0], nutation[2]);
        double equation = 0;
        ASSERT_EQ(swe_time_equ(jdUt, &equation, error), test::kSweOk) << error;
        EXPECT_NEAR(ours, equation * 1440, 1.0 / 60) << "JD " << jdUt; // minutes of time
        EXPECT_LE(std::fabs(ours), 20.0) << "JD " << jdUt;
        largest = std::max(largest, std::fabs(ours));
    });
    // The yearly extremes (about +16.4 and -14.2 minutes) are reached.
    EXPECT_GT(largest, 16.0);
}

TEST_F(TimeOracle, EquationOfTimeAcrossTheEquinox)
{
    // Around the March equinox the Sun's right ascension passes 360 while its
    // mean longitude passes 0; the result must not jump by a day of minutes.
    const double start = 2451623.5; // 2000 March 19
    double previous = 0;
    for (int hour = 0; hour <= 72; ++hour) {
        const double jd = start + hour / 24.0;
        double sun[6] = {};
        double nutation[6] = {};
        char error[AS_MAXCH] = {};
        swe_calc(jd, SE_SUN, SEFLG_SWIEPH | SEFLG_EQUATORIAL, sun, error);
        swe_calc(jd, SE_ECL_NUT, 0, nutation, error);
        const double e = EquationOfTime(jd, sun[0], nutation[0], nutation[2]);
        EXPECT_NEAR(e, -7.5, 1.0) << "hour " << hour;
        if (hour > 0) {
            EXPECT_NEAR(e, previous, 0.05) << "hour " << hour;
        }
        previous = e;
    }
}

class EphemerisTimeOracle : public test::CalcTest {};

TEST_F(EphemerisTimeOracle, LocalApparentTimeOffset)
{
    // Longitudes west positive: Adelaide, Greenwich, New York.
    for (const double longitude : {-138.6, 0.0, 74.0}) {
        ForEachMoment([longitude](double jdUt) {
            const double jdEt = jdUt + swe_deltat(jdUt);
            double equation = 0;
            char error[AS_MAXCH] = {};
            ASSERT_EQ(swe_time_equ(jdUt, &equation, error), test::kSweOk) << error;
            const double expected = longitude / 15 - equation * 24; // hours
            EXPECT_NEAR(LocalApparentTimeOffset(jdEt, longitude, CalcOptions().useTrueObliquity),
                        expected, 1.0 / 3600)
                << "JD " << jdUt << " longitude " << longitude;
        });
    }
}

TEST_F(EphemerisTimeOracle, FormsThatFetchDeltaT)
{
    ForEachMoment([](double jdUt) {
        // Half a second past a whole second, so that Delta T taken at the
        // ephemeris-time day cannot move the clock time across a second.
        const double midnight = std::floor(jdUt - 0.5) + 0.5;
        const double clockSeconds = std::floor((jdUt - midnight) * 86400);
        const double moment = midnight + (clockSeconds + 0.5) / 86400;
        const double jdEt = moment + swe_deltat(moment);
        EXPECT_NEAR(HourDifference(SiderealTimeAtJD(jdEt), MeanSiderealTime(moment)), 0, 1.5 / 3600)
            << "JD " << moment;
        // Adelaide's standard time, 9 h 30 min east.
        EXPECT_EQ(LocalDateTimeOfJulianDay(jdEt, -9.5f, true),
                  DateTimeOfJulianDay(moment + 9.5 / 24))
            << "JD " << moment;
        EXPECT_EQ(LocalDateTimeOfJulianDay(moment, 0.0f, false), DateTimeOfJulianDay(moment))
            << "JD " << moment;
    });
}

} // namespace
} // namespace zn
