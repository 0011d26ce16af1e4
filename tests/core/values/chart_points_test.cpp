// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/values/chart_points.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(ChartPoints, CountFollowsTheExtraPoints)
{
    // PointCount is shared by the whole process, so the return to 0 both checks the way down and
    // restores it.
    SetExtraPointCount(3);
    EXPECT_EQ(PointCount, 53);
    SetExtraPointCount(0);
    EXPECT_EQ(PointCount, 50);
}

TEST(ChartPoints, ResearchGroups)
{
    // Pairs of point number and group; neighbours such as 7 and 8 fall into different groups, and
    // 22 and 37 into none.
    const int groups[][2] = {{1, 1},  {36, 1}, {2, 2},  {7, 2},  {8, 5},  {12, 5}, {13, 3},
                             {19, 3}, {20, 4}, {21, 4}, {22, 0}, {27, 6}, {35, 6}, {37, 0}};
    for (const auto& g : groups)
        EXPECT_EQ(ResearchPointGroup(g[0]), g[1]) << g[0];
}

} // namespace
} // namespace zn
