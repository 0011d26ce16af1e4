// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// The six position values of one point, in the order of an ephemeris result:
// longitude, latitude (degrees), distance (AU), and the three speeds per day.
struct PointRecord {
    double longitude = 0;
    double latitude = 0;
    double distance = 0;
    double longitudeSpeed = 0;
    double latitudeSpeed = 0;
    double distanceSpeed = 0;
};

} // namespace zn
