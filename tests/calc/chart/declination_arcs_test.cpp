// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/declination_arcs.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/case_names.h"

namespace zn {
namespace {

// Checks that MoveDeclination shifts a declination by an arc, folds the result back at the maximum
// of 23.44, and comes to an end even when nothing fits within the maximum.
struct MoveCase {
    const char* name;
    double declination;
    int direction;
    double arc;
    double expected;
};
void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}
class MoveDeclinationTest : public ::testing::TestWithParam<MoveCase> {};
TEST_P(MoveDeclinationTest, ReflectsAtTheMaximum)
{
    const MoveCase& c = GetParam();
    EXPECT_NEAR(MoveDeclination(c.declination, c.direction, 23.44, c.arc), c.expected, 1e-12);
}
// 20 + 5 = 25 passes the maximum by 1.56 and folds back to 23.44 - 1.56 = 21.88. A start already
// beyond the maximum turns towards the equator instead: 25 - 1 = 24 is kept, although it still
// exceeds 23.44, and -25 + 50 = 25 folds to 21.88.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveDeclinationTest,
    ::testing::Values(MoveCase{"north past the maximum", 20, 1, 5, 21.88},
                      MoveCase{"south", 20, -1, 5, 15}, MoveCase{"stationary keeps", 20, 0, 5, 20},
                      MoveCase{"beyond moves to equator", 25, 1, 1, 24},
                      MoveCase{"beyond and reflected", 25, 1, 3, 22},
                      MoveCase{"far south across to north", -25, 1, 50, 21.88},
                      MoveCase{"negative arc south of maximum", -20, 1, -5, -21.88}),
    test::NameOfCase{});

TEST(MoveDeclination, ZeroMaximumEndsWithoutLooping)
{
    // No value can lie within a maximum of 0: the reflection loop is bounded.
    const double moved = MoveDeclination(0.5, 1, 0, 2);
    EXPECT_TRUE(std::isfinite(moved));
}

} // namespace
} // namespace zn
