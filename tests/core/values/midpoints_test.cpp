// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/values/midpoints.h"

#include <gtest/gtest.h>

#include "support/case_names.h"

namespace zn {
namespace {

struct MidpointCase {
    const char* name;
    double a, b, expected;
};

void PrintTo(const MidpointCase& c, std::ostream* os)
{
    *os << c.name;
}

class MidpointLongitudeTest : public ::testing::TestWithParam<MidpointCase> {};

TEST_P(MidpointLongitudeTest, GivesNearerMidpoint)
{
    // The comparison allows only a few units in the last place, so 360 would not pass for 0.
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(MidpointLongitude(c.a, c.b), c.expected);
}

// Two midpoints lie 180 degrees apart and the nearer is wanted: 350 and 10 have the half sum 180
// but meet at 0. In an opposition neither is nearer, and the half sum stands, 90 for 0 and 180.
INSTANTIATE_TEST_SUITE_P(Cases, MidpointLongitudeTest,
                         ::testing::Values(MidpointCase{"AcrossAries", 350, 10, 0},
                                           MidpointCase{"AcrossAriesReversed", 10, 350, 0},
                                           MidpointCase{"Opposition", 0, 180, 90},
                                           MidpointCase{"OppositionHalfSum", 100, 280, 190},
                                           MidpointCase{"Plain", 20, 40, 30}),
                         test::NameOfCase{});

TEST(MidpointReportTitle, ByKind)
{
    // A kind other than 0 or 1 gets an empty title, not an error.
    EXPECT_EQ(MidpointReportTitle(0), "PLANETS TO MIDPOINTS");
    EXPECT_EQ(MidpointReportTitle(1), "GENERAL MIDPOINTS");
    EXPECT_EQ(MidpointReportTitle(2), "");
}

} // namespace
} // namespace zn
