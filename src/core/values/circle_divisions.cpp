// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/values/circle_divisions.h"

#include <cmath>

#include "core/basic/vb.h"

namespace zn {

namespace {

double Mod360(double x)
{
    return x - 360.0 * std::floor(x / 360.0);
}

} // namespace

int SexDivisionPolarity(float longitude, float orb)
{
    constexpr double division = 12.85714286; // 360 / 28
    // Adding 0.5 before Int picks the nearest boundary: 30 degrees gives 2.83, so boundary 2 at
    // 25.71.
    const int c = static_cast<int>(Int(longitude / division + 0.5));
    const int r = c % 28;
    const float gap = std::fabs(static_cast<float>(c * division) - longitude);
    // A gap equal to the orb still counts as inside.
    if (gap > orb)
        return 0;
    const bool a = ((2 * r) % 7) % 2 == 1;
    const bool b = ((4 - (r % 4)) % 4) >= 2;
    return a != b ? 1 : -1;
}

int LunarPhaseOctant(double moonLongitude, double sunLongitude)
{
    // Moon 350 and Sun 10 give 340, and 340 / 45 = 7.56 is cut to 7, so octant 8.
    return static_cast<int>(Int(Mod360(moonLongitude - sunLongitude) / 45.0)) + 1;
}

} // namespace zn
