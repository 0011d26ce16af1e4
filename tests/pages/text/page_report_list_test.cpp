// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "../model/catalogue_fixture.h"
#include "pages/text/page_report_list.h"
#include "support/program_state.h"

namespace zn {
namespace {

// Builds the list of ready-made page reports and checks its size, the item that opens every entry
// and the exact layout of a few entries. SetUp fills the catalogue of page objects, from which a
// test also looks up a description to compare. Each test then builds the list itself, or a single
// item by hand. Items refer to one another by number counted from 1, with 0 for none, while the
// vectors that hold them count from 0.
class PageReportListTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        test::MakeStandardCatalogue();
    }
};

// The class ids in item order, so one comparison covers both which objects a report has and their
// order.
std::vector<int> Classes(const PageReportEntry& e)
{
    std::vector<int> ids;
    for (const PageReportItem& i : e.Items)
        ids.push_back(i.ClassId);
    return ids;
}

TEST_F(PageReportListTest, EveryBuildHoldsTheTwentySevenEntries)
{
    BuildPageReportList();
    // The second build must replace the first; if it added to the list there would be 54 entries.
    BuildPageReportList();
    ASSERT_EQ(PageReportList.size(), 27u);
    for (const PageReportEntry& e : PageReportList) {
        ASSERT_GE(e.Items.size(), 2u) << e.ShortName;
        EXPECT_EQ(e.Items[0].ClassId, 15) << e.ShortName; // the boxed chart details
        EXPECT_EQ(e.Items[0].ItemAbove, 0);
        EXPECT_FLOAT_EQ(e.Items[0].Y, 0.02F);
        EXPECT_EQ(e.Items[0].Alignment, 2);
    }
    EXPECT_EQ(PageReportList[0].ShortName, "Stations");
    EXPECT_EQ(PageReportList[26].ShortName, "Temperaments");
    EXPECT_EQ(PageReportList[25].LongName, "Chinese, 36Yr etc...");
}

TEST_F(PageReportListTest, SpotChecks)
{
    BuildPageReportList();
    // 4: a renamed points list, sorted by the modulus, with its strip below.
    const PageReportEntry& modulus = PageReportList[3];
    EXPECT_EQ(modulus.ShortName, "Modulus Sort");
    EXPECT_EQ(modulus.LongName, "Modulus Sort");
    EXPECT_EQ(Classes(modulus), (std::vector<int>{15, 12, 34}));
    EXPECT_EQ(PageReportColumns(modulus.Items[1]), (std::vector<std::uint8_t>{1, 4, 16}));
    // The last slot holds the column to sort by, here 16, which is also one of the columns shown.
    EXPECT_EQ(modulus.Items[1].Columns[63], 16);
    // Item 2 is the points list at Items[1], so the strip hangs below the list and not below the
    // details.
    EXPECT_EQ(modulus.Items[2].ItemAbove, 2);
    EXPECT_EQ(modulus.Items[2].Alignment, 2);

    // 7: both tables centred on the chart details' centre, one below the other.
    const PageReportEntry& phases = PageReportList[6];
    EXPECT_EQ(phases.ShortName, "Phases/Eclipses");
    EXPECT_EQ(Classes(phases), (std::vector<int>{15, 54, 53}));
    for (int n : {1, 2}) {
        EXPECT_EQ(phases.Items[n].XAnchorItem, 1);
        EXPECT_EQ(phases.Items[n].XAnchorEdge, 2);
        EXPECT_EQ(phases.Items[n].X, 0.0F);
        // Here n is an index on the left and an item number on the right: Items[1] is below item
        // 1, the details, and Items[2] below item 2, the first table.
        EXPECT_EQ(phases.Items[n].ItemAbove, n);
    }

    // 13: the strip at a quarter, the list flush with the details' right edge.
    const PageReportEntry& declinations = PageReportList[12];
    EXPECT_EQ(declinations.LongName, "Declination Table & Strip");
    EXPECT_EQ(Classes(declinations), (std::vector<int>{15, 74, 12}));
    EXPECT_FLOAT_EQ(declinations.Items[1].X, 0.25F);
    EXPECT_EQ(declinations.Items[2].XAnchorItem, 1);
    EXPECT_EQ(declinations.Items[2].XAnchorEdge, 1);
    EXPECT_EQ(declinations.Items[2].Alignment, 1);
    // Below item 1, the details, and not below the strip, so the list and the strip stand side by
    // side.
    EXPECT_EQ(declinations.Items[2].ItemAbove, 1);
    EXPECT_EQ(PageReportColumns(declinations.Items[2]), (std::vector<std::uint8_t>{1, 38, 55, 57}));
    EXPECT_EQ(declinations.Items[2].Columns[63], 38);

    // 16: the given short name, not the class's full name; 8 the full name.
    EXPECT_EQ(PageReportList[15].ShortName, "Planetary Hours");
    EXPECT_EQ(PageReportList[15].LongName, PageObjectKindOf(76)->Description);
    EXPECT_EQ(Classes(PageReportList[15]), (std::vector<int>{15, 76}));
    EXPECT_EQ(PageReportList[7].ShortName, "Essential Dignities");
}

TEST_F(PageReportListTest, ColumnsEndAtTheFirstZeroAndTheSortSlotIsNoColumn)
{
    PageReportItem item = InitPageReportItem(12, 0, 0, 0, 2, 0, 2);
    // Slot 2 is left at 0, which ends the columns after 1 and 4.
    item.Columns[0] = 1;
    item.Columns[1] = 4;
    item.Columns[3] = 9; // after the ending 0
    item.Columns[63] = 4;
    EXPECT_EQ(PageReportColumns(item), (std::vector<std::uint8_t>{1, 4}));
    // With no 0 anywhere, the columns stop at slot 62, since slot 63 is the sort column: 63 of the
    // 64 slots.
    item.Columns.fill(7);
    EXPECT_EQ(PageReportColumns(item).size(), 63u);
}

} // namespace
} // namespace zn
