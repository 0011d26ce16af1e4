// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/dynamic/dynamic_points.h"

namespace zn {

// What FindAspectInOrb tests: longitudes (aspects of the current set),
// latitudes or declinations (parallels and contraparallels).
enum AspectInOrbSweep : int {
    aosLongitude = 0,
    aosLatitude = 1,
    aosDeclination = 2,
};

// An aspect in orb between two points at one moment. aspect is the record
// position in the current aspect set, 0 when none is in orb; orb the signed
// orb (longitudes) or the distance (parallels). longitude2 is a radix
// point's stored longitude (negative when retrograde); value1 and value2 are
// the two longitudes, latitudes or declinations compared.
struct AspectInOrb {
    int aspect = 0;
    float orb = 0;
    bool applying = false;
    double longitude1 = 0, longitude2 = 0;
    double value1 = 0, value2 = 0;
};

// Whether dynamic point `point1` (its position in `row`) and `point2` (a
// dynamic point in the same row when partnerDynamic, else radix point RP)
// are within orb under `orbColumn` (1 natal, 2 progressed, 3 transit). The
// Sun and the Moon take luminary orbs, every other point planet orbs. A
// dynamic point is not tested against itself in transit (dynMethod 17) and
// progressions (2) passes; a radix partner of the same number is another
// point and is tested. A radix partner stands still (speed 0). The points are placed in a temporary
// chart slot for the test; false, with nothing tested, when none is free.
bool FindAspectInOrb(const DynamicPointSet& set, bool partnerDynamic, int point1, int point2,
                     int orbColumn, int sweep, int row, int dynMethod, bool useTrueObliquity,
                     AspectInOrb& found);

} // namespace zn
