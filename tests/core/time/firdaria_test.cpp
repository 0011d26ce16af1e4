// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/time/firdaria.h"

#include <gtest/gtest.h>

#include "support/case_names.h"

namespace zn {
namespace {

// Checks the list of periods that CalcFirdariaPeriods builds from a variant, a day or night birth,
// a count and a starting Julian day. A short list is compared entry by entry, then whole cycles
// are walked for the different ruler orders. A variant other than 0 or 1 gives an empty title and
// an empty list.
TEST(Firdaria, Titles)
{
    EXPECT_EQ(FirdariaTitle(0), "FIRDARIA (Al Biruni/Schoener)");
    EXPECT_EQ(FirdariaTitle(1), "FIRDARIA (Nodal Variation)");
    EXPECT_EQ(FirdariaTitle(2), "");
}

TEST(Firdaria, DayBirthFirstTenEntries)
{
    const auto p = CalcFirdariaPeriods(0, true, 10, 2451545.0);
    ASSERT_EQ(p.size(), 10u);
    // Sub-rulers run through the seven planets from the main ruler onwards; entry 7 opens the next
    // main period, so it starts again at 6.
    const int subs[10] = {3, 6, 5, 1, 9, 8, 7, 6, 5, 1};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(p[i].ruler, i < 7 ? 3 : 6) << i;
        EXPECT_EQ(p[i].subRuler, subs[i]) << i;
    }
    EXPECT_DOUBLE_EQ(p[0].start, 2451545.0);
    EXPECT_NEAR(p[1].start - p[0].start, 3652.4219907 / 7, 1e-9);
    EXPECT_NEAR(p[7].start, 2451545.0 + 3652.4219907, 1e-9);
}

struct FirdariaCycleCase {
    const char* name;
    int variant;
    bool day;
    int rulers[9];
};

void PrintTo(const FirdariaCycleCase& c, std::ostream* os)
{
    *os << c.name;
}

class FirdariaCycleTest : public ::testing::TestWithParam<FirdariaCycleCase> {};

// A full cycle: 7 planets x 7 sub-periods + 2 node periods, 75 years long,
// each main period starting where the previous one ends.
TEST_P(FirdariaCycleTest, FullCycle)
{
    const auto& c = GetParam();
    const auto p = CalcFirdariaPeriods(c.variant, c.day, 52, 0.0);
    ASSERT_EQ(p.size(), 52u);
    // Years are indexed by ruler number; the nine used entries add up to 75.
    const int years[22] = {0, 9, 0, 10, 0, 13, 8, 7, 12, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2};
    double expectedStart = 0;
    size_t i = 0;
    for (int ruler : c.rulers) {
        ASSERT_EQ(p[i].ruler, ruler);
        EXPECT_NEAR(p[i].start, expectedStart, 1e-6);
        EXPECT_EQ(p[i].subRuler, ruler) << "a main period begins with its own ruler";
        i += ruler >= 20 ? 1 : 7;
        expectedStart += years[ruler] * 365.24219907;
    }
    // Seven planets with seven entries each plus two undivided node periods make 51, so entry 51
    // is the first of the next cycle.
    EXPECT_EQ(i, 51u);
    EXPECT_NEAR(p[51].start, 75 * 365.24219907, 1e-6);
    EXPECT_EQ(p[51].ruler, c.rulers[0]);
}

// Night births start the same planet order at 1; the nodal variant puts 20 and 21 after 7 instead
// of last.
INSTANTIATE_TEST_SUITE_P(
    Orders, FirdariaCycleTest,
    ::testing::Values(FirdariaCycleCase{"Day", 0, true, {3, 6, 5, 1, 9, 8, 7, 20, 21}},
                      FirdariaCycleCase{"Night", 0, false, {1, 9, 8, 7, 3, 6, 5, 20, 21}},
                      FirdariaCycleCase{"NightNodal", 1, false, {1, 9, 8, 7, 20, 21, 3, 6, 5}}),
    test::NameOfCase{});

TEST(Firdaria, UnknownVariantGivesNothing)
{
    EXPECT_TRUE(CalcFirdariaPeriods(2, true, 5, 0).empty());
}

} // namespace
} // namespace zn
