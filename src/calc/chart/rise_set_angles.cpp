// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/rise_set_angles.h"

#include <cmath>

#include "core/basic/numeric.h"

namespace zn {

// Stores the culminations and a never-rises default first, so the early returns leave complete
// results, then lays the semi-arc either side of `ra`.
void CalcRiseSetAngles(double sinLat, double cosLat, double ra, double decl, double& rise,
                       double& upper, double& set, double& lower)
{
    upper = ra;
    lower = ModReal(ra + 180, 360);
    rise = kNeverRises;
    set = kNeverRises;
    const double g = CosDeg(decl) * cosLat;
    if (g == 0)
        return;
    const double x = SinDeg(decl) * sinLat / g;
    if (std::fabs(x) >= 1) {
        if (x > 0) {
            rise = kNeverSets;
            set = kNeverSets;
        }
        return;
    }
    // An x of 0.5 gives 180 - 60 = 120, so ra 10 rises at 250 and sets at 130.
    const double semiArc = 180 - std::acos(x) / DegToRadFactor;
    rise = ModReal(ra - semiArc, 360);
    set = ModReal(ra + semiArc, 360);
}

} // namespace zn
