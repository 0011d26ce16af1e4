// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// Rise/set moment values of a body that reach the callers (paran report,
// page tables) in place of a RAMC.
constexpr double kNeverRises = -999; // always below the horizon: no rising, no setting
constexpr double kNeverSets = -1;    // always above the horizon (circumpolar)

// The four moments at which a body of right ascension ra and declination
// decl (degrees, of date) crosses the angles of a place at latitude phi,
// given as sinLat = sin(phi) and cosLat = cos(phi), each as the RAMC
// (degrees, 0 <= value < 360) at that moment: rising (on the eastern
// horizon), upper culmination (on the MC), setting and lower culmination.
// The diurnal semi-arc s follows from cos s = -tan(phi) tan(decl); rise =
// ra - s, set = ra + s. Upper and lower are always ra and ra + 180.
// Boundary cases: a body that never rises (tan(phi) tan(decl) <= -1) gives
// kNeverRises for rise and set, one that never sets (>= 1) kNeverSets; at
// latitude 60 a declination of +40 never sets, -40 never rises. When
// cos(decl) cos(phi) is exactly 0 (a pole of either sphere) rise and set are
// kNeverRises. On the equator every body is up for 180 degrees of RAMC.
void CalcRiseSetAngles(double sinLat, double cosLat, double ra, double decl, double& rise,
                       double& upper, double& set, double& lower);

} // namespace zn
