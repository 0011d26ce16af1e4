// SPDX-License-Identifier: AGPL-3.0-or-later
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/dynamic/dynamic_points.h"
#include "core/basic/vb.h"

namespace zn {
namespace {

// Pins down how the point lists, the position table and the column headers of a dynamic report
// behave at their edges. Points are added to a radix or a dynamic list and read back by one-based
// number, while computed positions live in a separate table of rows and columns that has to be
// sized first. The cases show which bad indexes give a null pointer and which throw, and what
// survives growing or clearing.
TEST(DynamicPointSet, ListsGrowTenAtATimeAndClearToNew)
{
    DynamicPointSet set;
    EXPECT_EQ(set.RP(1), nullptr);
    set.RadixAlloc(5, false);
    EXPECT_EQ(set.RadixBound(), 5);
    set.RadixAlloc(3, true);
    // A request below the present bound does not shrink the list.
    EXPECT_EQ(set.RadixBound(), 5);
    EXPECT_EQ(set.RadixPointCount(), 0);
    EXPECT_EQ(set.RP(1), nullptr); // allocated but not counted

    DynamicPointSet fresh;
    fresh.AddRadixUserPoint(dpkChartPoint, 3, 0, -123.4, 1, 2, 3, "Sun", "Sun", "Q");
    // The first point added to an empty list makes room for ten more: 1 + 10 = 11.
    EXPECT_EQ(fresh.RadixBound(), 11);
    EXPECT_EQ(fresh.RadixPointCount(), 1);
    ASSERT_NE(fresh.RP(1), nullptr);
    EXPECT_EQ(fresh.RP(1)->Longitude(), -123.4);
    EXPECT_EQ(fresh.GetDynP2(1, 1).P1(), 3);
    // GetDynP2 is limited by the allocated bound of 11 and throws beyond it, whereas RP answers
    // null for a point that is not counted.
    EXPECT_THROW(fresh.GetDynP2(1, 12), VbError);

    fresh.AddDynamicUserPoint(dpkMidpoint, 22, 5, 0, 0, 0, 0, "", "", "");
    fresh.SetNumDPs(1);
    EXPECT_EQ(fresh.GetDynP2(2, 1).P2(), 5);
    fresh.ClearDynamic();
    EXPECT_EQ(fresh.DynP(1), nullptr);
    EXPECT_EQ(fresh.DynPointCount(), 0);
    EXPECT_EQ(fresh.NumDPs(), 0);
    // After clearing, numbering starts at 1 again and the old midpoint must not show through.
    fresh.AddDynamicUserPoint(dpkChartPoint, 1, 0, 0, 0, 0, 0, "", "", "");
    ASSERT_NE(fresh.DynP(1), nullptr);
    EXPECT_EQ(fresh.DynP(1)->P1(), 1);
}

TEST(DynamicPointSet, PositionTableRowsAndColumns)
{
    DynamicPointSet set;
    EXPECT_THROW(static_cast<void>(set.PositionCount()), VbError);
    EXPECT_EQ(set.DynPos(0, 0), nullptr);
    set.SetPositionCount(4);
    EXPECT_EQ(set.PositionCount(), 4);
    set.DynPos(1, 4)->Longitude = 77;
    // Widening the table keeps the columns already filled; the new ones start at zero.
    set.SetPositionCount(6);
    EXPECT_EQ(set.DynPos(1, 4)->Longitude, 77);
    EXPECT_EQ(set.DynPos(2, 6)->Longitude, 0);
    // Rows run from 0 to 2. A row outside them gives null, but a column outside the table throws.
    EXPECT_EQ(set.DynPos(3, 1), nullptr);
    EXPECT_EQ(set.DynPos(-1, 1), nullptr);
    EXPECT_EQ(set.DynPos2(5), set.DynPos(2, 5));
    EXPECT_THROW(set.DynPos(0, 7), VbError);
}

TEST(DynamicPoint, ChartPointRangesAndAngles)
{
    constexpr int kChartPoints = 40;
    struct Case {
        int kind, p1, p2, min, max;
        bool usesAngle;
    };
    // A midpoint spans its lower to its higher point whatever their order, so 22 and 5 give 5 to
    // 22. Kinds not built on chart points get the empty range 41 to -1, one above the 40 chart
    // points, so a loop from minimum to maximum does not run.
    const Case cases[] = {
        {dpkChartPoint, 26, 0, 26, 26, true}, {dpkChartPoint, 3, 0, 3, 3, false},
        {dpkMidpoint, 22, 5, 5, 22, true},    {dpkMidpoint, 3, 1, 1, 3, false},
        {dpkFixedStar, 4, 0, 41, -1, false},  {dpkArabicPart, 2, 0, 41, -1, true},
        {dpkHouseCusp, 1, 0, 41, -1, false},  {dpkFixedDegree, 0, 0, 41, -1, false},
    };
    for (const Case& c : cases) {
        DynamicPoint p;
        p.Initialize(c.kind, c.p1, c.p2, 0, 0, 0, 0, "", "", "");
        EXPECT_EQ(p.MinDynPoint(kChartPoints), c.min) << c.kind << " " << c.p1;
        EXPECT_EQ(p.MaxDynPoint(), c.max) << c.kind << " " << c.p1;
        EXPECT_EQ(p.UsesAngle(), c.usesAngle) << c.kind << " " << c.p1;
    }
}

TEST(DynamicPointSet, HeaderTextBreaksAfterANewKindAndPastFifty)
{
    std::vector<std::string> abbreviations(101, "");
    abbreviations[1] = "Mon";
    abbreviations[3] = "Sun";
    abbreviations[5] = "Mer";
    DynamicPointSet set;
    set.AddRadixUserPoint(dpkChartPoint, 3, 0, 0, 0, 0, 0, "", "", "");
    set.AddRadixUserPoint(dpkChartPoint, 1, 0, 0, 0, 0, 0, "", "", "");
    set.AddRadixUserPoint(dpkMidpoint, 3, 1, 0, 0, 0, 0, "", "", "");
    set.AddRadixUserPoint(dpkMidpoint, 5, 1, 0, 0, 0, 0, "", "", "");
    std::vector<std::string> names;
    for (int i = 1; i <= 4; ++i)
        names.push_back(set.DynPntHdrTxt(i, 1, true, abbreviations));
    // The break follows the third name because its kind differs from the one before; the fourth is
    // of the same kind and gets none.
    EXPECT_EQ(names, (std::vector<std::string>{"Sun", "Mon", "Sun/Mon\r\n", "Mer/Mon"}));

    DynamicPointSet stars;
    for (int i = 1; i <= 5; ++i)
        stars.AddRadixUserPoint(dpkFixedStar, i, 0, 0, 0, 0, 0, "Star number " + std::to_string(i),
                                "", "");
    names.clear();
    for (int i = 1; i <= 5; ++i)
        names.push_back(stars.DynPntHdrTxt(i, 1, true, abbreviations));
    // 14 characters each: the fourth takes the line to 56.
    EXPECT_EQ(names[3], "Star number 4\r\n");
    // Three names come to 42 characters, still within fifty. The fifth begins a new line, so its
    // count has started afresh.
    EXPECT_EQ(names[2], "Star number 3");
    EXPECT_EQ(names[4], "Star number 5");
}

} // namespace
} // namespace zn
