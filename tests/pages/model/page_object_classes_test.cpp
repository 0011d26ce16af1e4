// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "core/basic/vb.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/model/page_object_classes.h"
#include "support/program_state.h"

namespace zn {
namespace {

// Checks the catalogue of 91 page object kinds: ids, flags, chart counts, sort orders and height
// ratios, and what happens when it is emptied or built again. The tests read the global
// PageObjectKinds, which SetUp fills with the standard name lengths and TearDown resets. Some
// tests write to the kinds or rebuild them, so each test needs this fresh start. KindsWithFlag and
// Range build sets of ids, so that whole groups of kinds are compared at once.
class CatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override { test::MakeStandardCatalogue(); }
    void TearDown() override { test::ResetProgramState(); }
    // Returns a reference into the catalogue, not a copy. Don't keep it across CreateTypes, which
    // replaces the kinds.
    static const PageObjectClass& Kind(int16_t id) { return *PageObjectKinds->Class(id); }

    // The class ids whose OCU flags hold the bit.
    static std::set<int> KindsWithFlag(int32_t flag)
    {
        // The loop ends at Count(), so after SetCount(0) the result would be empty even though
        // Class still finds the kinds.
        std::set<int> ids;
        for (int16_t i = 1; i <= PageObjectKinds->Count(); ++i)
            if (Kind(i).OCUFlag(flag))
                ids.insert(i);
        return ids;
    }

    static std::set<int> Range(int from, int to)
    {
        std::set<int> s;
        for (int i = from; i <= to; ++i)
            s.insert(i);
        return s;
    }
};

TEST_F(CatalogueTest, NinetyOneKindsByClassId)
{
    ASSERT_EQ(PageObjectKinds->Count(), 91);
    for (int16_t i = 1; i <= 91; ++i) {
        EXPECT_EQ(Kind(i).ClassID, i);
        EXPECT_NE(Kind(i).Abbreviation, "Unknown") << i;
    }
    EXPECT_THROW(PageObjectKinds->Class(0), VbError);
    EXPECT_THROW(PageObjectKinds->Class(92), VbError);
}

// Comparing whole sets catches a kind that gains a flag as well as one that loses it.
TEST_F(CatalogueTest, UnusedFlagBitsAsListed)
{
    std::set<int> bit0 = {12, 20, 23, 24, 32, 33, 35, 36, 38, 39, 40,
                          41, 42, 45, 46, 54, 59, 77, 78, 89, 90, 91};
    bit0.merge(Range(61, 70));
    EXPECT_EQ(KindsWithFlag(OCU_Bit0), bit0);

    std::set<int> bit2 = {12, 18, 19, 21, 23, 24, 32, 33, 35, 45, 46, 59, 76, 77, 78, 89, 90, 91};
    bit2.merge(Range(61, 64));
    // The two ranges leave out 65, which holds bit 0 but not bit 2.
    bit2.merge(Range(66, 70));
    EXPECT_EQ(KindsWithFlag(OCU_Bit2), bit2);

    std::set<int> bit8 = {1, 9, 10, 11, 16, 17, 22, 44, 71, 73};
    bit8.merge(Range(47, 53));
    EXPECT_EQ(KindsWithFlag(OCU_Bit8), bit8);
}

TEST_F(CatalogueTest, ChartCountsAsListed)
{
    std::set<int> none = {1, 11, 22};
    none.merge(Range(47, 52));
    std::set<int> two = {7, 24, 33, 71};
    std::set<int> gotNone, gotTwo;
    for (int16_t i = 1; i <= 91; ++i) {
        if (Kind(i).NumCharts == 0)
            gotNone.insert(i);
        // Type 1 is left out because the wheel kind 3 also has two charts. The wheels are checked
        // on their own below.
        if (Kind(i).NumCharts == 2 && Kind(i).ObjectType != 1)
            gotTwo.insert(i);
    }
    EXPECT_EQ(gotNone, none);
    EXPECT_EQ(gotTwo, two);
    const int16_t wheels[] = {2, 3, 4, 5, 80};
    // The position in the array fixes the expected values: kind 80 is at n = 4, so it has 5 charts
    // and order 105. Only the one-chart wheel has the rulerships flag.
    for (int n = 0; n < 5; ++n) {
        const PageObjectClass& w = Kind(wheels[n]);
        EXPECT_EQ(w.NumCharts, n + 1);
        EXPECT_EQ(w.ObjectType, 1);
        EXPECT_EQ(w.Shape, shapeCircle);
        EXPECT_EQ(w.Abbreviation, "Wheel");
        EXPECT_EQ(w.Group, "Chart Wheels");
        EXPECT_EQ(w.Order, 101 + n);
        EXPECT_EQ(w.OCUFlag(OCU_Rulerships), n == 0);
    }
    EXPECT_EQ(Kind(55).Order, 106);
    EXPECT_EQ(Kind(56).Order, 107);
}

TEST_F(CatalogueTest, OrdersAfterTheOrderPass)
{
    const std::pair<const char*, int> expected[] = {
        {"User Caption Line", 8},  {"Chart Details", 1},  {"UniWheel", 101},
        {"QuinquiWheel", 105},     {"Full Grid", 200},    {"Points List - Flexible", 300},
        {"Nearest Eclipses", 302}, {"Vedic Dasas", 1000}, {"Zodiacal releasing periods", 700}};
    for (const auto& [name, order] : expected) {
        // The kinds are found by full name, not by id. Without this flag a renamed kind would
        // match nothing and its order would go unchecked.
        bool found = false;
        for (int16_t i = 1; i <= 91; ++i)
            if (Kind(i).FullName == name) {
                EXPECT_EQ(Kind(i).Order, order) << name;
                found = true;
            }
        EXPECT_TRUE(found) << name;
    }
    // A kind without a group keeps order 0.
    EXPECT_EQ(Kind(13).Group, "");
    EXPECT_EQ(Kind(13).Order, 0);
    EXPECT_EQ(Kind(18).Group, "Houses");
    EXPECT_EQ(Kind(91).ObjectType, 85);
}

// The expected quotients are worked out in double and then narrowed to float. The decimal point in
// 12.0 / 14 matters, as integer division would give 0.
TEST_F(CatalogueTest, ComputedRatios)
{
    EXPECT_FLOAT_EQ(Kind(26).DefaultYRatio, 1.25f);
    EXPECT_FLOAT_EQ(Kind(27).DefaultYRatio, static_cast<float>(12.0 / 14));
    EXPECT_FLOAT_EQ(Kind(28).DefaultYRatio, static_cast<float>(24.0 / 14));
    EXPECT_FLOAT_EQ(Kind(29).DefaultYRatio, static_cast<float>(15.0 / 22));
    EXPECT_FLOAT_EQ(Kind(30).DefaultYRatio, 0.5f);
    EXPECT_FLOAT_EQ(Kind(31).DefaultYRatio, 1.0f);
    // These two use exact equality, so the catalogue must arrive at the very same float, not just
    // a close one.
    EXPECT_EQ(Kind(84).DefaultYRatio, static_cast<float>(1.7 / 1.2333));
    EXPECT_EQ(Kind(85).DefaultYRatio, static_cast<float>(1.2 / 1.2333));

    // A separate catalogue leaves the global one alone. Other name lengths change the ratio of
    // kind 26 from 1.25 to 15 / 16 = 0.9375, so it depends on the argument of CreateTypes.
    PageObjectClasses other;
    other.CreateTypes({9, 8, 7});
    EXPECT_EQ(other.Class(26)->DefaultYRatio, static_cast<float>(15.0 / 16));
}

TEST_F(CatalogueTest, SetCountZeroKeepsTheKindsReachable)
{
    const PageObjectClassPtr wheel = PageObjectKinds->Class(2);
    // Only the count changes. Class still returns the same objects, up to id 91, so Count() = 0
    // does not mean that a lookup fails.
    PageObjectKinds->SetCount(0);
    EXPECT_EQ(PageObjectKinds->Count(), 0);
    EXPECT_EQ(PageObjectKinds->Class(2), wheel);
    EXPECT_EQ(PageObjectKinds->Class(91)->ClassID, 91);
}

TEST_F(CatalogueTest, SecondCreateTypesGivesTheSameKindsAnew)
{
    // Holding the old pointer keeps the old kind alive, so its address can't be reused and the
    // inequality below is meaningful. The 77 written to it must not reach the new kind.
    const PageObjectClassPtr before = PageObjectKinds->Class(80);
    before->DefaultTextLines = 77;
    PageObjectKinds->CreateTypes(test::kStandardNameLengths);
    EXPECT_EQ(PageObjectKinds->Count(), 91);
    EXPECT_NE(PageObjectKinds->Class(80), before);
    EXPECT_EQ(Kind(80).Order, 105);
    EXPECT_EQ(Kind(80).DefaultTextLines, 0);
}

TEST_F(CatalogueTest, KindsAreSharedAndWritable)
{
    // Class hands out the shared kind itself, so a write is seen by each later lookup of that id
    // until the catalogue is rebuilt.
    PageObjectKinds->Class(12)->DefaultTextLines = 30;
    EXPECT_EQ(PageObjectKindOf(12)->DefaultTextLines, 30);
}

} // namespace
} // namespace zn
