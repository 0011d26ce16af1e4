// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

namespace zn {

// The mundane position of a body by proportional semi-arcs: 0 at rising, 90
// at upper culmination, 180 at setting and 270 at lower culmination, each
// quarter of its daily circle stretched to 90 degrees. Angles in degrees.
// flag is 0 with a position in [0, 360), or -1 when the body does not both
// rise and set at the latitude; the position is then left as it was.
//
// The quotients and semi-arcs are kept in single precision, as the tables
// that show them always have. A body on the lower meridian whose nocturnal
// semi-arc is 0 (|tan latitude tan declination| exactly 1) never sets, so it
// gets the flag rather than a division by zero.
void SemiArcPosition(double ramc, double latitude, double rightAscension, double declination,
                     double& position, std::int16_t& flag);

// The same with the RAMC and the geographic latitude of a calculated chart
// (slot 1..114); the meridian distance is taken in [-180, 180).
void ChartSemiArcPosition(int slot, double rightAscension, double declination, double& position,
                          std::int16_t& flag);

} // namespace zn
