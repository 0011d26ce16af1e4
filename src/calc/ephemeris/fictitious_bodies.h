// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/ephemeris/point_record.h"

namespace zn {

// The library's fictitious bodies of a chart (Vulcan, the eight Uranian
// points, Isis-Transpluto and the White Moon) computed by the program from
// the library's own orbital elements, read once from its file of fictitious
// elements (the library reads and parses that file again at every call).
//
// The apparent geocentric place follows the library's own steps: the orbit
// from the elements, referred to the J2000 equator by the library's own
// precession (taken from its positions of the Sun and the Moon), the
// barycentric Sun or Earth added, light time, the Sun's light deflection,
// annual aberration, and the rotation to the true ecliptic and equinox of
// date with its rate, both measured on the library's Sun and two planets.
// Agrees with swe_calc(jd, body, SEFLG_SPEED) to 0.0002" in position over
// 1800-2400; speeds to 0.000005 degree a day (the White Moon's to 0.0002).
// Inside the Sun's disc the library's mass model of the deflection is not
// followed.
//
// jd is ephemeris time; body one of kSweVulcan, kSweCupido..kSweIsis,
// kSweWhiteMoon. False (position untouched) when the elements file or a
// library position is missing: the caller then asks the library.
bool FictitiousBodyPosition(double jd, int body, PointRecord& position);

// True for the bodies above.
bool IsOwnFictitiousBody(int body);

// Forgets the elements and the remembered frames (tests). A new library
// folder is noticed without it.
void ResetFictitiousBodies();

} // namespace zn
