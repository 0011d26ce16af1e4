// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>

#include "pages/model/page_format.h"
#include "ui/views/chart_image_commands.h"

namespace zn::test {
namespace {

struct PageInAreaCase {
    int areaWidth, areaHeight, formatWidth, formatHeight;
};

// A page shown whole fills the area on one side and keeps its proportions
// to the pixel; a page of no size, or one not shown whole, takes the area.
TEST(PageSizeInChartAreaTest, WholePageFitsInsideInItsProportions)
{
    for (const PageInAreaCase c : {PageInAreaCase{1000, 1000, 800, 600},
                                   {1000, 500, 600, 800},
                                   {640, 480, 1100, 850},
                                   {300, 900, 850, 1100},
                                   {777, 777, 1, 1}}) {
        PageFormat format;
        format.XPixels = static_cast<std::int16_t>(c.formatWidth);
        format.YPixels = static_cast<std::int16_t>(c.formatHeight);
        const PageDrawSize whole = PageSizeInChartArea(c.areaWidth, c.areaHeight, format, 1);
        EXPECT_LE(whole.width, c.areaWidth);
        EXPECT_LE(whole.height, c.areaHeight);
        EXPECT_TRUE(whole.width == c.areaWidth || whole.height == c.areaHeight);
        EXPECT_LE(std::abs(whole.width * c.formatHeight - whole.height * c.formatWidth),
                  std::max(c.formatWidth, c.formatHeight));
        const PageDrawSize filled = PageSizeInChartArea(c.areaWidth, c.areaHeight, format, 0);
        EXPECT_EQ(filled.width, c.areaWidth);
        EXPECT_EQ(filled.height, c.areaHeight);
    }
    const PageDrawSize empty = PageSizeInChartArea(500, 400, PageFormat{}, 1);
    EXPECT_EQ(empty.width, 500);
    EXPECT_EQ(empty.height, 400);
}

} // namespace
} // namespace zn::test
