// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/values/chart_points.h"
#include "platform/program_state.h"

namespace zn {

std::int16_t PointCount = 50;

// The fixed 50 are added on each call, so the argument is the full number of extra points, not an
// increase.
void SetExtraPointCount(int extraPoints)
{
    PointCount = static_cast<std::int16_t>(extraPoints + 50);
}

// The ranges do not overlap, so the order of the tests is free. Points 22..26 and 37 upwards fall
// through to 0.
int ResearchPointGroup(int point)
{
    if (point == 1 || point == 36)
        return 1;
    if (point >= 2 && point <= 7)
        return 2;
    if (point >= 8 && point <= 12)
        return 5;
    if (point >= 13 && point <= 19)
        return 3;
    if (point == 20 || point == 21)
        return 4;
    if (point >= 27 && point <= 35)
        return 6;
    return 0;
}

int AsteroidPointNumber(int asteroid)
{
    switch (asteroid) {
    case 1:
        return 17;
    case 2:
        return 15;
    case 3:
        return 16;
    case 4:
        return 14;
    case 5:
        return 19;
    case 10:
        return 18;
    case 2060:
        return 13;
    default:
        return 0;
    }
}

// Having no extra points brings PointCount back to its initial 50.
ZN_PROGRAM_STATE_RESET(kResetCore + 15, ExtraPointCount, [] { SetExtraPointCount(0); });

} // namespace zn
