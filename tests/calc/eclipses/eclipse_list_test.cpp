// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/eclipses/eclipse_list.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/eclipses/eclipse_columns.h"
#include "support/program_state.h"

namespace zn {
namespace {

class EclipseListTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetProgramState(); }
    void TearDown() override { test::ResetProgramState(); }

    // Entries told apart by their record numbers.
    static std::vector<long> Records(const EclipseSet& set)
    {
        std::vector<long> r;
        for (int i = 1; i <= set.Count(); ++i)
            r.push_back(set.Eclipse(i)->Record());
        return r;
    }
};

// Solar 1, lunar 2, solar 3, lunar 4, solar 5: dates ascending, the other
// values chosen so that each sort has ties and text keys of one or two
// digits and both signs.
EclipseSet Mixed()
{
    EclipseSet set;
    set.AddSolarEclipse(1, 2460000.5, 2, 139, 0.34f, 1.05f, 19.4, 268);
    set.AddLunarEclipse(2, 2460010.5, 0, 113, 1.06f, -0.13f, 0.95f, 185.0, 0, 0);
    set.AddSolarEclipse(3, 2460020.5, 1, 144, -0.35f, 0.93f, 190.0, 445);
    set.AddLunarEclipse(4, 2460030.5, 2, 123, 0.34f, 1.18f, 2.26f, 354.0, 33, 109);
    set.AddSolarEclipse(5, 2460040.5, 0, 121, 1.04f, 0.94f, 19.4, 0);
    return set;
}

TEST_F(EclipseListTest, SortsAreStableAndPutLunarEntriesFirstInTextColumns)
{
    struct Case {
        int column;
        std::vector<long> order;
    };
    const Case cases[] = {
        {1, {2, 4, 1, 3, 5}},  // lunar first, each kind in its order
        {2, {5, 3, 1, 2, 4}},  // kind x 10 + type
        {3, {1, 2, 3, 4, 5}},  // date
        {4, {1, 2, 3, 4, 5}},  // time
        {5, {1, 5, 2, 3, 4}},  // position, the tie kept in order
        {6, {2, 5, 4, 1, 3}},  // Saros
        {7, {2, 4, 1, 3, 5}},  // L + Saros; S + "8 North", "8 South", "10 North"
        {8, {3, 1, 4, 5, 2}},  // gamma, the tie kept in order
        {9, {2, 4, 3, 5, 1}},  // L -0.13 before L 1.18, then S by magnitude
        {10, {2, 4, 3, 5, 1}}, // L penumbral; S magnitude
        {11, {2, 4, 5, 1, 3}}, // L partial 0:00 and 1:49; S 0:00, 4:28, 7:25
        {12, {2, 4, 5, 1, 3}}, // L total 0:00 and 0:33
        {13, {2, 4, 5, 1, 3}},
    };
    for (const Case& c : cases) {
        EclipseSet set = Mixed();
        set.SortBy(c.column);
        EXPECT_EQ(Records(set), c.order) << "column " << c.column;
        EXPECT_EQ(set.SortColumn(), c.column);
    }
}

TEST_F(EclipseListTest, TextKeysCompareNumbersNotCharacters)
{
    // Saros 139 and 118 give "8 North" and "13 South"; magnitudes -0.5 and
    // -0.25 and 10: as numbers, not as text.
    auto make = [] {
        EclipseSet set;
        set.AddSolarEclipse(1, 1, 0, 118, 0, 10.0f, 0, 0);
        set.AddSolarEclipse(2, 2, 0, 139, 0, -0.25f, 0, 0);
        set.AddSolarEclipse(3, 3, 0, 110, 0, -0.5f, 0, 0);
        return set;
    };
    EclipseSet bySaros = make();
    bySaros.SortBy(7);
    EXPECT_EQ(Records(bySaros), (std::vector<long>{3, 2, 1})); // "-", "8 North", "13 South"
    EclipseSet byMagnitude = make();
    byMagnitude.SortBy(9);
    EXPECT_EQ(Records(byMagnitude), (std::vector<long>{3, 2, 1}));
}

TEST_F(EclipseListTest, SameColumnTwiceSortsOnceUntilCleared)
{
    EclipseSet set = Mixed();
    set.SortBy(3);
    // Reorder by hand through another column, then ask for 3 again: the set
    // remembers 5, so it sorts.
    set.SortBy(5);
    set.SortBy(3);
    EXPECT_EQ(Records(set), (std::vector<long>{1, 2, 3, 4, 5}));
    set.SortBy(1);
    const std::vector<long> byKind = Records(set);
    set.SortBy(1); // the same column: nothing
    EXPECT_EQ(Records(set), byKind);
    set.Clear();
    EXPECT_EQ(set.SortColumn(), 0);
    set.AddSolarEclipse(7, 2, 0, 1, 0, 0, 0, 0);
    set.AddLunarEclipse(8, 1, 0, 1, 0, 0, 0, 0, 0, 0);
    set.SortBy(3);
    EXPECT_EQ(Records(set), (std::vector<long>{8, 7}));
    set.SortBy(99); // outside the columns: no order, but remembered
    EXPECT_EQ(set.SortColumn(), 99);
}

TEST_F(EclipseListTest, SelectionCountsFollowTheFlagsAndTheSort)
{
    EclipseSet set = Mixed();
    set.SetSelected(2, true);
    set.SetSelected(5, true);
    EXPECT_EQ(set.NumberSelected(), 2);
    EXPECT_EQ(set.SingleSelection(), 0);
    set.SetSelected(2, false);
    EXPECT_EQ(set.SingleSelection(), 5);
    ASSERT_NE(set.SelectedEclipse(), nullptr);
    EXPECT_EQ(set.SelectedEclipse()->Record(), 5);
    set.SetSelected(5, true); // unchanged
    EXPECT_EQ(set.NumberSelected(), 1);
    set.SetHide(5, true);
    set.SortBy(1); // 2 4 1 3 5: the flags move with the entry
    EXPECT_TRUE(set.Selected(5));
    EXPECT_TRUE(set.Hide(5));
    set.SortBy(2); // 5 3 1 2 4
    EXPECT_TRUE(set.Selected(1));
    EXPECT_TRUE(set.Hide(1));
    EXPECT_EQ(set.SingleSelection(), 1);
    EXPECT_FALSE(set.Selected(0));
    EXPECT_FALSE(set.Selected(6));
    EXPECT_EQ(set.Eclipse(6), nullptr);
    set.ClearSelection();
    EXPECT_EQ(set.NumberSelected(), 0);
    EXPECT_TRUE(set.GetSelectedEclipses().empty());
    EXPECT_EQ(set.SelectedEclipse(), nullptr);
    set.SetSelected(4, true);
    set.SetSelected(2, true);
    const auto selected = set.GetSelectedEclipses();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0]->Record(), 3); // list order
    EXPECT_EQ(selected[1]->Record(), 2);
    set.ClearHide();
    EXPECT_FALSE(set.Hide(1));
}

TEST_F(EclipseListTest, ColumnTextsOfEachKind)
{
    const EclipseSet set = Mixed();
    const EclipseEntry& solar = *set.Eclipse(1);
    const EclipseEntry& lunar = *set.Eclipse(4);
    EXPECT_EQ(solar.Planet(), 3);
    EXPECT_EQ(lunar.Planet(), 1);
    EXPECT_EQ(solar.TextDataIn(1, false), "Solar");
    EXPECT_EQ(lunar.TextDataIn(1, false), "Lunar");
    EXPECT_EQ(solar.TextDataIn(2, false), "Total");
    EXPECT_EQ(set.Eclipse(2)->TextDataIn(2, false), "Appulse");
    EXPECT_EQ(solar.TextDataIn(5, false), "19Ar24");
    EXPECT_EQ(solar.TextDataIn(6, false), "139");
    EXPECT_EQ(solar.TextDataIn(7, false), "8 North");
    EXPECT_EQ(lunar.TextDataIn(7, false), "");
    EXPECT_EQ(solar.TextDataIn(10, false), "");
    EXPECT_EQ(lunar.TextDataIn(10, false), "2.26");
    EXPECT_EQ(solar.TextDataIn(11, false), "4:28");
    EXPECT_EQ(lunar.TextDataIn(11, false), "");
    EXPECT_EQ(lunar.TextDataIn(12, false), "0:33");
    EXPECT_EQ(lunar.TextDataIn(13, false), "1:49");
    EXPECT_EQ(solar.TextDataIn(14, false), "");
    EXPECT_EQ(EclipseDurationText(125), "2:05");
    EXPECT_EQ(EclipseDurationText(59), "0:59");
}

TEST_F(EclipseListTest, ColumnBoundsOfTheStandardSet)
{
    EclipseColumnSet set;
    set.InitializeStandardSet();
    ASSERT_EQ(set.Count(), 13);
    std::vector<int> bounds;
    set.GetBounds(100, true, true, bounds);
    EXPECT_EQ(bounds, (std::vector<int>{0, 0, 5, 12, 23, 34, 45, 51, 59, 65, 72, 79, 86, 93, 100}));
    set.GetBounds(101, true, true, bounds); // within 2: the widths stay
    EXPECT_EQ(bounds, (std::vector<int>{0, 0, 5, 12, 23, 34, 45, 51, 59, 65, 72, 79, 86, 93, 101}));
    EXPECT_FLOAT_EQ(set.Column(1)->ColumnWidth(), 5);
    // Without lunar eclipses columns 10, 12 and 13 take the next edge.
    set.GetBounds(79, true, false, bounds);
    EXPECT_EQ(bounds, (std::vector<int>{0, 0, 5, 12, 23, 34, 45, 51, 59, 65, 72, 72, 79, 79, 79}));
    // Rescaled: the included columns fill 200.
    set.GetBounds(200, true, true, bounds);
    EXPECT_EQ(bounds[14], 200);
    EXPECT_NEAR(set.Column(3)->ColumnWidth(), 22, 1e-3);
    // No column shown: the bounds stay as they were.
    for (int i = 1; i <= 13; ++i)
        set.Column(i)->SetShow(false);
    std::vector<int> untouched = {7};
    set.GetBounds(100, true, true, untouched);
    EXPECT_EQ(untouched, std::vector<int>{7});

    EXPECT_EQ(set.Column(4)->ShortDescription2(), "(UT)");
    EXPECT_EQ(set.Column(1)->ShortDescription2(), "");
    EXPECT_EQ(set.Column(6)->Alignment(), 2);
    EXPECT_EQ(set.Column(0), nullptr);
    EXPECT_EQ(set.Column(14), nullptr);
    EclipseColumnSet copy;
    copy.ShallowCopy(set);
    copy.Column(2)->SetShow(true);
    EXPECT_TRUE(set.Column(2)->Show()); // shared, not copied
}

TEST_F(EclipseListTest, StoredSortColumnOutsideTheColumnsReadsAsOne)
{
    for (const auto& [stored, column] :
         std::vector<std::pair<double, int>>{{3, 3}, {13, 13}, {0, 1}, {14, 1}, {-2, 1}}) {
        InitEclipseColumnSet(stored);
        ASSERT_NE(EclipseColumns, nullptr);
        EXPECT_EQ(EclipseSortColumn, column) << stored;
        EXPECT_EQ(EclipseColumns->Count(), 13);
    }
}

} // namespace
} // namespace zn
