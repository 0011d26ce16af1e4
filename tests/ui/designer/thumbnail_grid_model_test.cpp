// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/designer/thumbnail_grid_model.h"

namespace zn {
namespace {

// A 500-pixel grid with a 13-pixel caption font: three columns of 128 with
// gaps of (500 - 384) / 4 = 29, a caption of 4 * 13 + 2 = 54 and rows every
// 54 + 148 = 202 pixels.
ThumbnailGrid Grid500(int count, int selected = 0, std::int32_t height = 400)
{
    ThumbnailGrid grid;
    ComputeGridGeometry(grid, 500, 13);
    LayoutThumbnails(grid, count, selected, true, height);
    return grid;
}

TEST(ThumbnailGridTest, GeometrySpreadsColumnsEvenly)
{
    const ThumbnailGrid grid = Grid500(5);
    EXPECT_EQ(grid.columns, 3);
    EXPECT_FLOAT_EQ(grid.leftMargin, 29);
    EXPECT_FLOAT_EQ(grid.columnPitch, 157);
    EXPECT_EQ(grid.captionHeight, 54);
    EXPECT_EQ(grid.rowPitch, 202);
    EXPECT_EQ(grid.rows, 2);
    EXPECT_EQ(grid.largeChange, 202);
    EXPECT_EQ(grid.smallChange, 20);
}

TEST(ThumbnailGridTest, NoColumnsBelow168Pixels)
{
    ThumbnailGrid grid;
    ComputeGridGeometry(grid, 167, 13);
    EXPECT_EQ(grid.columns, 0);
    EXPECT_FALSE(LayoutThumbnails(grid, 4, 1, true, 400));
    EXPECT_EQ(grid.rows, 0);
    EXPECT_TRUE(VisibleCells(grid, 4, 400).empty());
    EXPECT_EQ(ThumbnailAt(grid, 30, 30, 4), 0);
    ComputeGridGeometry(grid, 168, 13);
    EXPECT_EQ(grid.columns, 1);
    EXPECT_FLOAT_EQ(grid.leftMargin, 20);
    EXPECT_TRUE(LayoutThumbnails(grid, 4, 1, true, 400));
    EXPECT_EQ(ThumbnailAt(grid, 30, 30, 4), 1);
    // No category: nothing is laid out.
    EXPECT_FALSE(LayoutThumbnails(grid, 4, 1, false, 400));
    EXPECT_EQ(grid.rows, 0);
}

TEST(ThumbnailGridTest, AnEmptyListHasOneRow)
{
    EXPECT_EQ(Grid500(0).rows, 1);
    EXPECT_EQ(Grid500(3).rows, 1);
    EXPECT_EQ(Grid500(4).rows, 2);
}

struct HitCase {
    const char* name;
    float x, y;
    std::int32_t scrollTop;
    int expected;
};

class ThumbnailAtTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(ThumbnailAtTest, FindsThePreviewUnderThePoint)
{
    ThumbnailGrid grid = Grid500(5, 0, 100);
    grid.scrollTop = GetParam().scrollTop;
    EXPECT_EQ(ThumbnailAt(grid, GetParam().x, GetParam().y, 5), GetParam().expected);
}

// Columns start at 29, 186 and 343 (128 wide); rows at 20 and 222 (182 high).
INSTANTIATE_TEST_SUITE_P(
    Cases, ThumbnailAtTest,
    ::testing::Values(
        HitCase{"FirstCellCorner", 29, 20, 0, 1}, HitCase{"LeftMargin", 28.5f, 50, 0, 0},
        HitCase{"TopTwentyPixels", 50, 19.5f, 0, 0}, HitCase{"GapBetweenColumns", 160, 50, 0, 0},
        HitCase{"SecondColumnStart", 186, 50, 0, 2}, HitCase{"ThirdColumnEnd", 470, 50, 0, 3},
        HitCase{"RightMargin", 475, 50, 0, 0}, HitCase{"CaptionBottom", 50, 201, 0, 1},
        HitCase{"GapBetweenRows", 50, 210, 0, 0}, HitCase{"SecondRow", 250, 230, 0, 5},
        HitCase{"PastTheLastCell", 400, 230, 0, 0}, HitCase{"BelowTheLastRow", 50, 430, 0, 0},
        HitCase{"ScrolledToSecondRow", 50, 30, 202, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThumbnailGridTest, ScrollsToTheSelectedRowOnlyFromOffsetZero)
{
    // 12 pages in 4 rows (828 pixels) in a 400-pixel grid: range 0..428.
    ThumbnailGrid grid = Grid500(12, 7);
    EXPECT_TRUE(grid.scrollEnabled);
    EXPECT_EQ(grid.scrollMax, 4 * 202 + 20 - 400);
    EXPECT_EQ(grid.scrollTop, 404); // position 7 is (7 - 1) div 3 = 2 rows down
    // Position 12 in the last row: cut to the range.
    grid.scrollTop = 0;
    LayoutThumbnails(grid, 12, 12, true, 400);
    EXPECT_EQ(grid.scrollTop, 428);
    // Away from 0 the offset stays (cut to the range) whatever is selected.
    grid.scrollTop = 100;
    LayoutThumbnails(grid, 12, 12, true, 400);
    EXPECT_EQ(grid.scrollTop, 100);
    grid.scrollTop = 5000;
    LayoutThumbnails(grid, 12, 1, true, 400);
    EXPECT_EQ(grid.scrollTop, 428);
    // Content that fits: disabled, back at 0.
    LayoutThumbnails(grid, 3, 3, true, 400);
    EXPECT_FALSE(grid.scrollEnabled);
    EXPECT_EQ(grid.scrollTop, 0);
    EXPECT_EQ(grid.scrollMax, 1);
}

TEST(ThumbnailGridTest, OnlyCellsThatReachIntoTheGridAreDrawn)
{
    ThumbnailGrid grid = Grid500(500, 0, 400);
    std::vector<GridCell> cells = VisibleCells(grid, 500, 400);
    // Rows at 20 and 222 show; the third starts at 424 > 400.
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0].position, 1);
    EXPECT_EQ(cells[0].left, 29);
    EXPECT_EQ(cells[0].top, 20);
    EXPECT_EQ(cells[4].left, 186);
    EXPECT_EQ(cells[4].top, 222);
    // Scrolled so that row 50 (positions 148..150) is cut at the top.
    grid.scrollTop = 49 * 202 + 100;
    cells = VisibleCells(grid, 500, 400);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front().position, 148);
    EXPECT_EQ(cells.front().top, 20 - 100);
    for (const GridCell& cell : cells) {
        EXPECT_GE(cell.top + 182, 1);
        EXPECT_LE(cell.top, 400);
    }
    EXPECT_LE(cells.size(), 9u);
}

// A long category in a narrow grid: far more content than 16-bit positions
// could hold still lays out, draws and hits.
TEST(ThumbnailGridTest, PositionsBeyondSixteenBitsLayOut)
{
    ThumbnailGrid grid;
    ComputeGridGeometry(grid, 200, 13);
    ASSERT_EQ(grid.columns, 1);
    ASSERT_TRUE(LayoutThumbnails(grid, 30000, 29000, true, 400));
    EXPECT_EQ(grid.rows, 30000);
    EXPECT_EQ(grid.scrollTop, 28999 * 202);
    EXPECT_EQ(grid.scrollMax, 30000 * 202 + 20 - 400);
    const std::vector<GridCell> cells = VisibleCells(grid, 30000, 400);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front().position, 29000);
    EXPECT_EQ(ThumbnailAt(grid, 100, 30, 30000), 29000);
}

struct ArrowCase {
    const char* name;
    GridArrow key;
    int from, columns, expected;
};

class ArrowTargetTest : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowTargetTest, MovesWithinRowsWithoutWrapping)
{
    ThumbnailGrid grid;
    grid.columns = GetParam().columns;
    EXPECT_EQ(ArrowTarget(grid, GetParam().key, GetParam().from, 7), GetParam().expected);
}

// Seven pages in rows of three: 1 2 3 / 4 5 6 / 7.
INSTANTIATE_TEST_SUITE_P(Cases, ArrowTargetTest,
                         ::testing::Values(ArrowCase{"RightInRow", GridArrow::Right, 1, 3, 2},
                                           ArrowCase{"RightAtRowEnd", GridArrow::Right, 3, 3, 3},
                                           ArrowCase{"RightAtLast", GridArrow::Right, 7, 3, 7},
                                           ArrowCase{"LeftInRow", GridArrow::Left, 5, 3, 4},
                                           ArrowCase{"LeftAtRowStart", GridArrow::Left, 4, 3, 4},
                                           ArrowCase{"UpFromFirstRow", GridArrow::Up, 2, 3, 2},
                                           ArrowCase{"Up", GridArrow::Up, 5, 3, 2},
                                           ArrowCase{"Down", GridArrow::Down, 4, 3, 7},
                                           ArrowCase{"DownPastTheEnd", GridArrow::Down, 5, 3, 5},
                                           ArrowCase{"OneColumnRight", GridArrow::Right, 3, 1, 3},
                                           ArrowCase{"OneColumnLeft", GridArrow::Left, 3, 1, 3},
                                           ArrowCase{"OneColumnDown", GridArrow::Down, 3, 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every character 6 pixels wide (a blank too), lines 13 high, a 128 x 54
// caption rectangle at (10, 100): centre 74, bottom 154.
std::vector<CaptionLine> Caption(const std::string& description)
{
    const TextWidth width = [](const std::string& text, bool bold) {
        return static_cast<std::int32_t>(text.size()) * (bold ? 7 : 6);
    };
    return PageCaptionLines(10, 100, 128, 54, "Uni", description, width, 13);
}

TEST(PageCaptionTest, NameInBoldThenTheDescriptionCentred)
{
    const auto lines = Caption("Wheel");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].bold);
    EXPECT_EQ(lines[0].text, "Uni");
    EXPECT_EQ(lines[0].x, 74 - 21 / 2);
    EXPECT_EQ(lines[0].y, 102);
    EXPECT_FALSE(lines[1].bold);
    EXPECT_EQ(lines[1].x, 74 - 15);
    EXPECT_EQ(lines[1].y, 115);
}

TEST(PageCaptionTest, WrapsAtBlanksWithABlankBeforeEveryWord)
{
    // 21 characters fit in 128 pixels; four lines of 13 under the name's.
    const auto lines = Caption("Natal wheel with aspect grid and points list here and more text");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].text, " Natal wheel with");
    EXPECT_EQ(lines[1].x, 74 - 17 * 6 / 2);
    EXPECT_EQ(lines[2].text, " aspect grid and");
    EXPECT_EQ(lines[2].y, 128);
    EXPECT_EQ(lines[3].text, " points list here and");
    EXPECT_EQ(lines[3].y, 141);
    // "more text" would end below the rectangle: dropped.
}

TEST(PageCaptionTest, AFirstWordWiderThanTheBoxStartsWithAnEmptyLine)
{
    const auto lines = Caption("Supercalifragilisticexpialidocious");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(lines[1].x, 74);
    EXPECT_EQ(lines[2].text, " Supercalifragilisticexpialidocious");
}

} // namespace
} // namespace zn
