// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The midpoint of two longitudes (degrees) nearer to both, in [0, 360). When
// both midpoints lie exactly 90 degrees from the first longitude, the half-sum
// is returned: (100, 280) gives 190.
double MidpointLongitude(double a, double b);

// "PLANETS TO MIDPOINTS" (0), "GENERAL MIDPOINTS" (1), "" otherwise.
std::string MidpointReportTitle(int kind);

} // namespace zn
