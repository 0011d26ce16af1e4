// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/fast_aspect_hit.h"

#include <cmath>

#include "core/basic/numeric.h"

namespace zn {

namespace {

int SignOf(double v)
{
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// The signed distances to the target of one stage's five samples; false
// when a sample fails.
bool StageDistances(const std::array<double, 5>& times, double angle, double a, double b,
                    const AspectSampler& sample, std::array<double, 5>& distances)
{
    // An opposition is the conjunction of one point with the other's
    // antipode: measured so, its separation crosses its targets from either
    // side (the raw difference would approach 180 from above as often as
    // from below, and entering and leaving would change places).
    const double antipode = angle == 180 ? 180 : 0;
    const double tableAngle = angle == 180 ? 0 : angle;
    bool point1Faster = true;
    double s = 0;
    bool reversed = false, behind = false;
    std::array<double, 5> fasterSpeeds{};
    // Each point's longitude is followed continuously from sample to sample
    // (the points move far less than 180 degrees between samples), so that a
    // point crossing 0 degrees keeps its distance from the other.
    double raw[2] = {0, 0}, l[2] = {0, 0};
    for (int k = 0; k < 5; ++k) {
        AspectSample p;
        if (!sample(times[static_cast<size_t>(k)], p))
            return false;
        const double now[2] = {p.longitude1, Norm360(p.longitude2 + antipode)};
        if (k == 0) {
            point1Faster = std::fabs(p.speed1) >= std::fabs(p.speed2);
            s = point1Faster ? p.speed1 : p.speed2;
            l[0] = now[0];
            // A conjunction is measured from the nearer side.
            l[1] = tableAngle == 0 ? now[0] + Norm180(now[1] - now[0]) : now[1];
        } else {
            for (int j = 0; j < 2; ++j)
                l[j] += Norm180(now[j] - raw[j]);
        }
        raw[0] = now[0];
        raw[1] = now[1];
        fasterSpeeds[static_cast<size_t>(k)] = point1Faster ? p.speed1 : p.speed2;
        double d = point1Faster ? l[0] - l[1] : l[1] - l[0];
        behind = d > 180 || (d > -180 && d < 0);
        if (tableAngle != 0)
            d = std::fabs(d);
        else {
            if (k == 0 && behind)
                reversed = true;
            if (reversed) {
                behind = false;
                d = -d;
            } else {
                behind = true;
            }
        }
        d = tableAngle == 0 ? 180 - d : std::fabs(Norm180(d));
        double distance = 0;
        if (s >= 0)
            distance = behind ? d - b : a - d;
        else
            distance = behind ? d - a : b - d;
        distances[static_cast<size_t>(k)] = distance;
    }
    // The faster point turns within the stage: its distances are counted
    // from the other target.
    bool turns = false;
    for (double v : fasterSpeeds)
        turns = turns || SignOf(v) != SignOf(fasterSpeeds[0]);
    if (turns) {
        const double shift = (s >= 0 && !behind) || (s < 0 && behind) ? a - b : b - a;
        for (double& v : distances)
            v += shift;
    }
    return true;
}

} // namespace

double LinearZeroTime(const std::array<double, 5>& values, const std::array<double, 5>& times)
{
    size_t c = 0;
    for (size_t k = 1; k < 5 && c == 0; ++k)
        if (SignOf(values[k]) != SignOf(values[0]))
            c = k;
    if (c == 0)
        c = std::fabs(values[4]) > std::fabs(values[0]) ? 1 : 4;
    // The line through the two samples, signed, so that values shrinking
    // towards the last sample are extrapolated past it, not back into the
    // samples.
    const double step = values[c] - values[c - 1];
    if (step == 0)
        return times[c];
    return times[c] - values[c] * (times[c] - times[c - 1]) / step;
}

double FastAspectHit(double jd1, double jd2, double angle, int hitType, double eOrb, double lOrb,
                     const AspectSampler& sample)
{
    // A conjunction is searched as 180 less the separation, against 180.
    const double target = angle == 0 ? 180 : angle;
    double a = target, b = target;
    if (hitType == 2) {
        a = Norm360(target - eOrb);
        b = Norm360(target + eOrb);
    } else if (hitType == 3) {
        a = Norm360(target + lOrb);
        b = Norm360(target - lOrb);
    }
    const double span = jd2 - jd1;
    std::array<double, 5> times = {jd1, jd1 + span / 4, jd1 + span / 2, jd1 + 3 * span / 4, jd2};
    std::array<double, 5> distances{};
    if (!StageDistances(times, angle, a, b, sample, distances))
        return 0;
    const double first = LinearZeroTime(distances, times);
    constexpr double kOuter = 54000.0 / 86400, kInner = 21600.0 / 86400;
    times = {first - kOuter, first - kInner, first, first + kInner, first + kOuter};
    if (!StageDistances(times, angle, a, b, sample, distances))
        return 0;
    return LinearZeroTime(distances, times);
}

} // namespace zn
