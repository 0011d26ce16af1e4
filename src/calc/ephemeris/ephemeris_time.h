// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/records/date_time_record.h"

namespace zn {

// The time routines that need the ephemeris: Delta T, the nutation and the
// Sun. The arithmetic lives in core/julian_day.h, which takes those values as
// arguments; these forms fetch them. Julian days marked "ephemeris time" are
// universal time + Delta T.

// Sidereal time in hours (0..24) of a Julian day in ephemeris time, with the
// Delta T of that day.
double SiderealTimeAtJD(double jd);

// The local clock date and time of a Julian day in a zone (hours positive
// west): jd - zoneHours / 24, and with lessDeltaT further less the Delta T of
// jd, so that an ephemeris-time Julian day comes back as clock time.
DateTimeRecord LocalDateTimeOfJulianDay(double jd, float zoneHours, bool lessDeltaT);

// The equation of time in minutes of time (apparent solar time less mean
// time) at a Julian day in ephemeris time, from the Sun's right ascension and
// the obliquity in degrees, with the series nutation of the calculation.
double EquationOfTime(double jd, double sunRightAscension, double obliquity);

// Nutation in longitude and obliquity (degrees) by a four-term series; T2000
// in Julian centuries since JD 2451545.0. Good to about half an arc second.
void ComputeNutation(double T2000, double& nutationLongitude, double& nutationObliquity);

} // namespace zn
