// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemeris/ephemeris_time.h"

#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/numeric.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"

namespace zn {

// Fetches Delta T or the nutation for a day and hands it to the overload of the same name that
// takes it as an argument. ComputeNutation is the one piece of arithmetic done here.
double SiderealTimeAtJD(double jd)
{
    return SiderealTimeAtJD(jd, DeltaT(jd));
}

DateTimeRecord LocalDateTimeOfJulianDay(double jd, float zoneHours, bool lessDeltaT)
{
    // Without lessDeltaT a plain zero is passed and Delta T is not looked up.
    return LocalDateTimeOfJulianDay(jd, zoneHours, lessDeltaT ? DeltaT(jd) : 0.0);
}

void ComputeNutation(double T2000, double& nutationLongitude, double& nutationObliquity)
{
    const double sunMean = 280.4665 + 36000.7698 * T2000;
    const double moonMean = 218.3165 + 481267.8813 * T2000;
    const double node = 125.04452 - 1934.136261 * T2000;
    // The coefficients are arc seconds, hence the division by 3600: the first term at node = 90
    // gives -17.20 / 3600 = -0.00478 degree.
    nutationLongitude = (-17.20 * SinDeg(node) - 1.32 * SinDeg(2 * sunMean) -
                         0.23 * SinDeg(2 * moonMean) + 0.21 * SinDeg(2 * node)) /
                        3600;
    nutationObliquity = (9.20 * CosDeg(node) + 0.57 * CosDeg(2 * sunMean) +
                         0.10 * CosDeg(2 * moonMean) - 0.09 * CosDeg(2 * node)) /
                        3600;
}

double EquationOfTime(double jd, double sunRightAscension, double obliquity)
{
    double nutationLongitude = 0;
    double nutationObliquity = 0;
    // Subtracting 1 moves the origin from 1900 to 2000, as ComputeNutation expects.
    ComputeNutation(JulianCenturies1900(jd) - 1, nutationLongitude, nutationObliquity);
    return EquationOfTime(jd, sunRightAscension, obliquity, nutationLongitude);
}

} // namespace zn
