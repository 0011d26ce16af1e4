// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/planet_order.h"

#include <gtest/gtest.h>

#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "support/program_state.h"

namespace zn {
namespace {

// Checks the text form of the planet order, two digits for each of 50 positions, as it is parsed
// into PlanetOrderTable and written back by PlanetOrderText. It also covers point labels and the
// lookup that maps a position through an order table. The table is global, so the fixture resets
// program state before and after a test.
class PlanetOrderTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetProgramState(); }
    void TearDown() override { test::ResetProgramState(); }

    static std::string Pairs(const std::vector<int>& numbers)
    {
        std::string text;
        // The leading zero keeps the width at two, so 7 becomes "07" and 50 numbers give 100
        // characters.
        for (int n : numbers)
            text += (n < 10 ? "0" : "") + std::to_string(n);
        return text;
    }
};

TEST_F(PlanetOrderTest, APermutationIsStoredAsGiven)
{
    std::vector<int> order;
    for (int n = 50; n >= 1; --n)
        order.push_back(n);
    ParsePlanetOrder(Pairs(order));
    EXPECT_EQ(PlanetOrderTable[1], 50);
    EXPECT_EQ(PlanetOrderTable[50], 1);
    EXPECT_EQ(PlanetOrderText(), Pairs(order));
}

TEST_F(PlanetOrderTest, WrongLengthLeavesTheTableAndABadNumberClearsIt)
{
    std::vector<int> order;
    for (int n = 1; n <= 50; ++n)
        order.push_back(n);
    ParsePlanetOrder(Pairs(order));
    // 98 characters hold 49 numbers; text of the wrong length is dropped and the earlier order
    // stays.
    ParsePlanetOrder(Pairs(order).substr(0, 98));
    EXPECT_EQ(PlanetOrderTable[50], 50);

    order[10] = 3; // a repeat
    ParsePlanetOrder(Pairs(order));
    for (int i = 1; i <= 50; ++i)
        ASSERT_EQ(PlanetOrderTable[i], 0) << i;

    std::string text = PlanetOrderText();
    EXPECT_EQ(text, std::string(100, '0'));
    // A nonzero mark makes the clearing by the next call visible.
    PlanetOrderTable[1] = 7;
    ParsePlanetOrder(text); // zeros read back clear the table again
    EXPECT_EQ(PlanetOrderTable[1], 0);

    order[10] = 51; // beyond the point count
    ParsePlanetOrder(Pairs(order));
    EXPECT_EQ(PlanetOrderTable[1], 0);
}

TEST_F(PlanetOrderTest, LabelsOfPointsAndHouses)
{
    PointAbbreviations[3] = "Sun ";
    // The trailing blank of the stored abbreviation is cut off.
    EXPECT_EQ(PointLabel(3), "Sun");
    // Houses are numbered from 100, so 103 is house 3; 51 and 113 lie outside both ranges and give
    // "-".
    EXPECT_EQ(PointLabel(103), "3rd");
    EXPECT_EQ(PointLabel(112), "12th");
    EXPECT_EQ(PointLabel(0), "-");
    EXPECT_EQ(PointLabel(51), "-");
    EXPECT_EQ(PointLabel(113), "-");
}

TEST(PointInPlanetOrder, ReordersTheFirstFiftyPositionsOnly)
{
    std::array<std::int16_t, 101> order{};
    // A zero entry means no order is set, so the position comes back unchanged.
    EXPECT_EQ(PointInPlanetOrder(5, order), 5);
    for (int i = 1; i <= 100; ++i)
        order[i] = static_cast<std::int16_t>(101 - i);
    EXPECT_EQ(PointInPlanetOrder(1, order), 100);
    // Mapped through the table, 51 would give 50; getting 51 shows that the table is not used past
    // 50.
    EXPECT_EQ(PointInPlanetOrder(51, order), 51);
}

} // namespace
} // namespace zn
