// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// Greenwich mean sidereal time in hours (0 <= result < 24) at a Julian day
// meant for 0h UT: 6.6460656 + 2400.051262 T + 0.00002581 T^2, T in Julian
// centuries since 1900 January 0.5 (Newcomb). SiderealTimeAt0h(2415020) =
// 6.6460656.
double SiderealTimeAt0h(double jd);

// Sidereal time in hours (0..24) at a UT hour of a day whose sidereal time at
// 0h is given: (hours * 1.002737908 + sidereal0h) modulo 24.
double SiderealTimeAtHour(double sidereal0h, double hours);

// Sidereal time in hours of a Julian day in ephemeris time: the date's 0h
// sidereal time advanced by the time of day less Delta T (deltaTDays, in days,
// the value the ephemeris gives for jd).
double SiderealTimeAtJD(double jd, double deltaTDays);

} // namespace zn
