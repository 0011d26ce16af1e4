// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// The same catalogue values as a fixed-star file record keeps them: 26
// bytes from offset 46 of the record, little-endian, in file order
// StarData1-2 (the right ascension, a Double), StarData3 (proper motion in
// right ascension, a Long), StarData4-5 (the declination, a Double),
// StarData6 (proper motion in declination, a Long), StarData7 (parallax,
// an Int16).
struct StarCatalogueValues {
    double rightAscension = 0; // coordinate1
    double declination = 0;    // coordinate2
    std::int32_t properMotionRA = 0;
    std::int32_t properMotionDeclination = 0;
    std::int16_t parallax = 0;
};
constexpr int kStarDataBytes = 26;
// Bytes beyond 26 are ignored; missing bytes read as 0.
StarCatalogueValues DecodeStarData(std::string_view bytes);
std::string EncodeStarData(const StarCatalogueValues& values);

} // namespace zn
