// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/aspect_crossings.h"

#include <cmath>

#include "core/basic/numeric.h"

namespace zn {

// Finds which thresholds of an aspect a step passes by mapping both separations onto a scale where
// the aspect is one target value, then testing entering, exact and leaving in that order. Each hit
// overwrites crossedAngle, so the last one stands. Fields are set but never cleared, so the caller
// passes a fresh result.
void FindAspectCrossings(float angle, float enteringOrb, float leavingOrb, double start, double end,
                         AspectCrossings& result)
{
    const double a = angle;
    double s = start, e = end;
    const bool conjunction = a == 0;
    bool mirrored = false;
    if (conjunction) {
        s = ModReal(s + 180, 360);
        e = ModReal(e + 180, 360);
    } else {
        // Only a step across 180 itself, not one across 0/360.
        const bool straddle180 = a > 160 && ((s < 180) != (e < 180)) && std::fabs(s - e) < 180;
        if (!straddle180) {
            // Remembers that both separations lay beyond 180, so that back() can undo the folding:
            // 270 is tested as 90 and reported as 270.
            mirrored = s > 180 && e > 180;
            s = std::fabs(Norm180(s));
            e = std::fabs(Norm180(e));
        }
    }
    const double target = conjunction ? 180.0 : a;
    auto back = [&](double v) {
        if (conjunction)
            return ModReal(v - 180, 360);
        return mirrored ? 360 - v : v;
    };
    auto fraction = [&](double v) { return e == s ? 0.0 : (v - s) / (e - s); };
    // The start is excluded and the end included, so a threshold reached exactly at the end of one
    // step is not found again by a following step that moves on from there.
    auto up = [&](double v) { return s < v && v <= e; };
    auto down = [&](double v) { return e <= v && v < s; };

    const double eOrb = enteringOrb, lOrb = leavingOrb;
    const bool withOrbs = eOrb != 0 || lOrb != 0;
    if (withOrbs) {
        if (up(target - eOrb) || down(target + eOrb)) {
            const double v = up(target - eOrb) ? target - eOrb : target + eOrb;
            result.entering = true;
            result.enteringFraction = fraction(v);
            result.crossedAngle = back(v);
        }
    }
    if (up(target) || down(target)) {
        result.exact = true;
        result.exactFraction = fraction(target);
        result.crossedAngle = back(target);
    }
    if (withOrbs) {
        if (up(target + lOrb) || down(target - lOrb)) {
            const double v = up(target + lOrb) ? target + lOrb : target - lOrb;
            result.leaving = true;
            result.leavingFraction = fraction(v);
            result.crossedAngle = back(v);
        }
    }
}

} // namespace zn
