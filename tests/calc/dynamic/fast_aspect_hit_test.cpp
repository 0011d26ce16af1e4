// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/fast_aspect_hit.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/basic/numeric.h"

namespace zn {
namespace {

constexpr double kFastHitSecond = 1.0 / 86400;

struct ZeroCase {
    const char* name;
    std::array<double, 5> values;
    double expected;
};

class LinearZero : public ::testing::TestWithParam<ZeroCase> {};

// Samples a day apart from day 10.
TEST_P(LinearZero, CutsTheLineAtTheFirstSignChange)
{
    const ZeroCase& c = GetParam();
    EXPECT_DOUBLE_EQ(LinearZeroTime(c.values, {10, 11, 12, 13, 14}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinearZero,
    ::testing::Values(ZeroCase{"BetweenTheThirdAndFourth", {3, 2, 1, -1, -3}, 12.5},
                      ZeroCase{"AtTheSecond", {2, 0, -2, -4, -6}, 11},
                      // One sign throughout, growing: the zero lies before the
                      // first sample, on the line through the first two.
                      ZeroCase{"BeforeTheFirst", {1, 2, 3, 4, 5}, 9},
                      // Shrinking: after the last, on the line through the last two.
                      ZeroCase{"AfterTheLast", {5, 4, 3, 2, 1}, 15},
                      ZeroCase{"Constant", {1, 1, 1, 1, 1}, 14}),
    [](const auto& info) { return std::string(info.param.name); });

// Two points moving at constant speeds (degrees per day from day 0), an
// aspect and its hit kind, and the separation (degrees) at which that hit
// falls: the aspect's angle, or it widened or narrowed by the orb on the side
// the separation comes from or goes to.
struct Motion {
    const char* name;
    double longitude1, speed1, longitude2, speed2;
    double angle;
    int hitType;
    double orb;
    double threshold;
};

// The moment within the step at which the separation reaches the threshold,
// by bisection; separations measured so that the threshold is crossed, not
// touched (signed about 0 and 180).
double Oracle(const Motion& m, double jd1, double jd2)
{
    auto f = [&](double t) {
        const double raw = m.longitude1 + m.speed1 * t - (m.longitude2 + m.speed2 * t);
        if (m.threshold == 0)
            return Norm180(raw);
        if (m.threshold == 180)
            return Norm360(raw) - 180;
        return std::fabs(Norm180(raw)) - m.threshold;
    };
    double lo = jd1, hi = jd2;
    const bool rising = f(hi) > f(lo);
    while (hi - lo > 1e-9) {
        const double mid = (lo + hi) / 2;
        ((f(mid) < 0) == rising ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

class FastAspect : public ::testing::TestWithParam<Motion> {};

TEST_P(FastAspect, FindsTheMomentOfLinearMotion)
{
    const Motion& m = GetParam();
    const double jd1 = 0, jd2 = 1;
    const double expected = Oracle(m, jd1, jd2);
    ASSERT_GT(expected, jd1 + 1e-6);
    ASSERT_LT(expected, jd2 - 1e-6);
    const double t =
        FastAspectHit(jd1, jd2, m.angle, m.hitType, m.orb, m.orb, [&](double jd, AspectSample& s) {
            s.longitude1 = Norm360(m.longitude1 + m.speed1 * jd);
            s.speed1 = m.speed1;
            s.longitude2 = Norm360(m.longitude2 + m.speed2 * jd);
            s.speed2 = m.speed2;
            return true;
        });
    EXPECT_NEAR(t, expected, kFastHitSecond);
}

INSTANTIATE_TEST_SUITE_P(Motions, FastAspect,
                         ::testing::Values(
                             // The Moon catching the Sun up, and the same across 0 degrees.
                             Motion{"Conjunction", 100, 13, 105, 1, 0, 1, 0, 0},
                             Motion{"ConjunctionAcrossAries", 355, 13, 2, 1, 0, 1, 0, 0},
                             Motion{"ConjunctionOfARetrogradePoint", 50, -1.2, 49.5, 0.1, 0, 1, 0,
                                    0},
                             Motion{"Opposition", 10, 13, 195, 1, 180, 1, 0, 180},
                             Motion{"SquareFromBehind", 10, 13, 105, 1, 90, 1, 0, 90},
                             Motion{"SquareAhead", 180, 13, 95, 1, 90, 1, 0, 90},
                             Motion{"TrineAcrossAries", 350, 13, 236, 1, 120, 1, 0, 120},
                             // From 100 to 88 degrees: into the orb at 96, out of it at 84.
                             Motion{"EnteringTheOrb", 5, 13, 105, 1, 90, 2, 6, 96},
                             Motion{"LeavingTheOrb", 10, 13, 105, 1, 90, 3, 6, 84}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FastAspect, AFailedSampleGivesNoMoment)
{
    EXPECT_EQ(FastAspectHit(0, 1, 90, 1, 0, 0, [](double, AspectSample&) { return false; }), 0);
}

} // namespace
} // namespace zn
