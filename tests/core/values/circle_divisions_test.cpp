// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/values/circle_divisions.h"

#include <gtest/gtest.h>

#include "support/case_names.h"

namespace zn {
namespace {

// An orb is given in degrees to either side of a boundary; an expected 0 means that the longitude
// is outside it.
struct PolarityCase {
    const char* name;
    float longitude;
    float orb;
    int expected;
};

void PrintTo(const PolarityCase& c, std::ostream* os)
{
    *os << c.name;
}

class SexDivisionPolarityTest : public ::testing::TestWithParam<PolarityCase> {};

TEST_P(SexDivisionPolarityTest, GivesPolarityOfNearestBoundary)
{
    const auto& c = GetParam();
    EXPECT_EQ(SexDivisionPolarity(c.longitude, c.orb), c.expected);
}

// 12.8 lies 0.057 before the first boundary at 360 / 28 = 12.857. 6.4 lies almost midway, so an
// orb of 1 reaches neither side. 359.9 is nearest to 360, which must read as boundary 0.
INSTANTIATE_TEST_SUITE_P(Cases, SexDivisionPolarityTest,
                         ::testing::Values(PolarityCase{"AtZero", 0.0f, 1, -1},
                                           PolarityCase{"NearFirst", 12.8f, 1, 1},
                                           PolarityCase{"BetweenBoundaries", 6.4f, 1, 0},
                                           PolarityCase{"WrapsToBoundaryZero", 359.9f, 1, -1}),
                         test::NameOfCase{});

TEST(SexDivisionPolarity, FollowsTheTwentyEightDivisionPattern)
{
    // Indexed by boundary number, starting at longitude 0.
    const int expected[28] = {-1, 1,  1,  -1, 1,  -1, -1, -1, -1, 1,  1,  1,  1,  -1,
                              1,  -1, -1, 1,  -1, 1,  1,  1,  1,  -1, -1, -1, -1, 1};
    for (int r = 0; r < 28; ++r)
        EXPECT_EQ(SexDivisionPolarity(static_cast<float>(r * 360.0 / 28), 0.01f), expected[r])
            << "division " << r;
}

TEST(LunarPhaseOctant, EdgesOfOctants)
{
    // 144.9 - 100 = 44.9 is just inside the first 45 degrees and 145 just past them. A negative
    // difference wraps: 99 - 100 becomes 359, in the last octant.
    EXPECT_EQ(LunarPhaseOctant(144.9, 100), 1);
    EXPECT_EQ(LunarPhaseOctant(145, 100), 2);
    EXPECT_EQ(LunarPhaseOctant(99, 100), 8);
    EXPECT_EQ(LunarPhaseOctant(10, 10), 1);
}

} // namespace
} // namespace zn
