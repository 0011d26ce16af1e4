// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/progress.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zn {
namespace {

// Checks that ReportProgress hands the done and total counts to the callback and returns its
// answer, and that an empty callback counts as true.
TEST(ReportProgress, EmptyCallbackGoesOn)
{
    EXPECT_TRUE(ReportProgress({}, 5, 10));
}

TEST(ReportProgress, PassesDoneAndTotalAndTheAnswer)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> seen;
    const ProgressCallback stopAtHalf = [&](std::int64_t done, std::int64_t total) {
        seen.emplace_back(done, total);
        // With a total of 10, 4 gives 8 < 10 and goes on, while 5 gives 10 < 10 and stops.
        return done * 2 < total;
    };
    EXPECT_TRUE(ReportProgress(stopAtHalf, 4, 10));
    EXPECT_FALSE(ReportProgress(stopAtHalf, 5, 10));
    EXPECT_EQ(seen, (std::vector<std::pair<std::int64_t, std::int64_t>>{{4, 10}, {5, 10}}));
}

} // namespace
} // namespace zn
