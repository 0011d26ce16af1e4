// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <functional>

namespace zn {

// The quick answer of a calendar run (Maximum Accuracy off) for the moment
// two moving points form an aspect, in place of the bisection: the signed
// distance of their separation from the target, sampled at five moments of
// the step and then at five moments within 15 hours of the first estimate,
// each time cut by a straight line between the samples either side of the
// zero. Ten position calculations instead of some twenty; the moments lie
// within a second or so of the bisection's for the major aspects of the Moon
// to Jupiter. A conjunction is measured as 180 less the signed separation, an
// opposition as the conjunction with the other point's antipode, so that
// both cross their targets instead of touching them.

// Longitudes (degrees) and longitude speeds (degrees per day) of the two
// points at one moment.
struct AspectSample {
    double longitude1 = 0, speed1 = 0;
    double longitude2 = 0, speed2 = 0;
};
// The positions at a moment (Julian day); false when they cannot be had.
using AspectSampler = std::function<bool(double jd, AspectSample& sample)>;

// The moment the five values, sampled at the five ascending times, pass
// through zero: between the first sample whose sign differs from the first
// one's and the sample before it, by the straight line through them. Five
// values of one sign are extrapolated from the end nearer zero. A flat pair
// gives that sample's own time.
double LinearZeroTime(const std::array<double, 5>& values, const std::array<double, 5>& times);

// The moment within [jd1, jd2] at which point 1 and point 2 reach the aspect
// of `angle` degrees (0 to 180): hitType 1 the exact aspect, 2 entering by
// eOrb, 3 leaving by lOrb. 0 when a sample fails.
double FastAspectHit(double jd1, double jd2, double angle, int hitType, double eOrb, double lOrb,
                     const AspectSampler& sample);

} // namespace zn
