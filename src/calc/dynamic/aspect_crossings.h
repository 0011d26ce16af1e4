// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// Which thresholds of an aspect a separation passed during one step, and
// where (fractions of the step, linear in the separation).
struct AspectCrossings {
    bool entering = false;
    double enteringFraction = 0;
    bool exact = false;
    double exactFraction = 0;
    bool leaving = false;
    double leavingFraction = 0;
    double crossedAngle = 0; // the threshold passed last, on the scale of the inputs
};

// Separations s (step start) and e (step end) in degrees 0..360 against an
// aspect angle 0..180 with its entering and leaving orbs. Above 0 both are
// folded to 0..180, except that for angles above 160 two separations on
// either side of 180 stay as they are; for 0 both move by 180 and are tested
// against 180. The exact flag when the angle lies in (s, e] or [e, s); the
// entering flag when angle - entering orb is passed upwards or angle +
// entering orb downwards; the leaving flag for angle + leaving orb upwards or
// angle - leaving orb downwards. With both orbs 0 only the exact test is made.
// (0, 0, 0, 359, 1) -> exact at 0.5; (180, 0, 0, 179, 181) -> exact at 0.5.
void FindAspectCrossings(float angle, float enteringOrb, float leavingOrb, double start, double end,
                         AspectCrossings& result);

} // namespace zn
