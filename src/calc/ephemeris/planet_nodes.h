// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace zn {

// A planet's orbital element series (the record of the node parameters file):
//   [0]      semi-major axis a in AU; 0 means the planet has no series
//   [1..4]   eccentricity e = e1 + e2 T + e3 T^2 + e4 T^3
//   [5..8]   argument of perihelion (degrees), the same form
//   [9..12]  longitude of the ascending node (degrees), the same form
// T in Julian centuries from JD 2415020.0.
using PlanetNodeSeries = std::array<double, 13>;

// The ascending and descending nodes of a point's orbit at T1 and their daily
// motion between T1 and T2 (Julian centuries from JD 2415020.0, ephemeris
// time). Longitudes 0..360 in the zodiac of zodiacOffset (degrees added to
// tropical longitudes); speeds degrees per day, -180..180.
//
// The Swiss Ephemeris answers first (mean nodes of the planets, barycentric
// osculating ones otherwise; heliocentric for coordinateCode 2); its speeds
// are the library's. A point the library has no nodes for, or a library
// error, falls back on the series: heliocentric charts take the node
// longitude and its opposite, geocentric charts project the heliocentric node
// points (radius from the ellipse at true anomaly -w and 180 - w) to the
// Earth with the Sun's geocentric longitude (degrees, same zodiac) and
// distance (AU) at each time. The series' speed is the change between T1 and
// T2 taken the short way round, then divided by the step: a node passing 0
// degrees moves a little, never nearly 360 / step.
//
// found is -1 when nodes were given. With no library answer and a = 0 it is
// 0 and the four outputs are left as they were; the series is never read
// when the library answers.
void CalcPlanetaryNodes(int point, int coordinateCode, double T1, double T2, double zodiacOffset,
                        double sunLongitude1, double sunDistance1, double sunLongitude2,
                        double sunDistance2, const PlanetNodeSeries& series, double& ascending,
                        double& descending, double& ascendingSpeed, double& descendingSpeed,
                        std::int16_t& found);

} // namespace zn
