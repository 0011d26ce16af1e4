// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// The prenatal epoch divides the circle into 28 parts of 360/28 degrees.
// Returns +1 or -1, the polarity of the division boundary nearest to the
// longitude, or 0 when that boundary is more than `orb` degrees away.
// Longitudes 0..360 (360 - epsilon rounds to boundary 28, which is boundary 0).
int SexDivisionPolarity(float longitude, float orb);

// The lunar phase octant 1..8 from the Moon's elongation from the Sun:
// 0 <= elongation < 45 gives 1, ..., 315..360 gives 8.
int LunarPhaseOctant(double moonLongitude, double sunLongitude);

} // namespace zn
