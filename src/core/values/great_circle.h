// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// Great-circle distance in degrees between two positions given as longitude
// and latitude in degrees. Below 0.1666 degree the plane approximation is
// used (with the longitude difference taken the short way round), which keeps
// precision where the cosine formula loses it; the cosine is
// clamped to [-1, 1] so that rounding never yields NaN for (anti)coincident
// points.
double AngularDistance(double lon1, double lat1, double lon2, double lat2);

// The point at fraction f (0 = first position, 1 = second) of the way along
// the great circle. Longitude out in (-180, 180], not brought to 0..360.
// Two equal positions give that position. Otherwise, when lat1 = -lat2 and
// the longitudes are equal modulo 180 (antipodes, and the same meridian with
// opposite latitudes) the outputs are left unchanged.
void GreatCirclePoint(double lon1, double lat1, double lon2, double lat2, double f, double& lon,
                      double& lat);
void GreatCircleMidpoint(double lon1, double lat1, double lon2, double lat2, double& lon,
                         double& lat);

} // namespace zn
