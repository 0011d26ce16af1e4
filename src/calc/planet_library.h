#pragma once

#include <cstdint>

namespace zn {

// The Moon's horizontal parallax and fixed-star positions, the two services
// of the planet library that chart calculation and the reports call.

// The Moon's horizontal parallax in degrees at T (Julian centuries of
// ephemeris time since 1900 January 0.5): asin(equatorial Earth radius /
// Moon distance), the distance from the Swiss Ephemeris. About 0.9 to 1.0
// degree; 0 when the library cannot give the Moon.
void CalcMonParallax(double T, double& parallax);

// Apparent place of a fixed star for a moment: proper motion, parallax,
// light deflection, annual aberration, precession and nutation (IAU 2006/2000A
// through ERFA), referred to the true equator and equinox of date.
//
// The star's catalogue values, as a fixed-star file record holds them:
//   coordinate1  right ascension, ICRS at J2000.0, degrees
//   coordinate2  declination, ICRS at J2000.0, degrees
//   value1       proper motion in right ascension times cos(declination),
//                micro-arcseconds per year (32-bit)
//   value2       proper motion in declination, micro-arcseconds per year
//   value3       annual parallax in units of 0.1 milli-arcsecond (16-bit)
// jd is the Julian day in ephemeris time. sunLongitude is accepted for the
// callers' sake; the Earth's velocity for the aberration comes from ERFA's
// own Earth ephemeris.
// Results in degrees: rightAscension 0..360 and declination of date;
// longitude 0..360 and latitude on the true ecliptic of date, tropical.
void CalcStarPos(double coordinate1, double coordinate2, std::int32_t value1, std::int32_t value2,
                 std::int16_t value3, double jd, double sunLongitude, double& rightAscension,
                 double& declination, double& longitude, double& latitude);

} // namespace zn
