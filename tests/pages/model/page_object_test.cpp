// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/basic/vb.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/model/page_object.h"
#include "support/program_state.h"

namespace zn {
namespace {

// Checks how a page object turns its fractional origin and length into pixel rectangles, and how
// it counts lines, compares itself and uses its kind. An object stores only a class id; the kind
// is looked up in the global catalogue, which SetUp fills and TearDown resets. The later tests
// call the kind directly for rectangles fitted to a height ratio, for flag checks and for default
// line counts.
class PageObjectTest : public ::testing::Test {
  protected:
    void SetUp() override { test::MakeStandardCatalogue(); }
    void TearDown() override { test::ResetProgramState(); }

    // Sets nothing but the class id. The other fields keep the values of a new object and are not
    // filled from the kind's defaults.
    static PageObject OfKind(int16_t classId)
    {
        PageObject o;
        o.ObjectClassID = classId;
        return o;
    }
};

TEST_F(PageObjectTest, NewObjectRectInAFrame)
{
    // A length of 0.4 gives 400 x 200, and the default origin leaves 300 at each side and 150
    // above and below, so a new object sits in the middle.
    const RectPtr r = PageObject().GetRect(0, 0, 1000, 500);
    EXPECT_EQ(r->Left, 300);
    EXPECT_EQ(r->Top, 150);
    EXPECT_EQ(r->Width, 400);
    EXPECT_EQ(r->Height, 200);
    const RectPtr shifted = PageObject().GetRect(10, 20, 1000, 500);
    EXPECT_EQ(shifted->ToString(), "(310,170)-(710,370)");
}

TEST_F(PageObjectTest, GetRectBeyondSixteenBitsOverflows)
{
    PageObject o;
    // 100 x 1000 = 100000 is beyond the 16-bit limit of 32767, so GetRect throws instead of
    // wrapping round.
    o.SetOrigin(1, 100.0f);
    EXPECT_THROW(o.GetRect(0, 0, 1000, 500), VbError);
}

TEST_F(PageObjectTest, ForceInsideFrameCapsAndPullsBack)
{
    PageObject o;
    o.SetOrigin(1, 0.8f);
    o.SetOrigin(2, -0.2f);
    o.SetLength(1, 0.5f);
    o.SetLength(2, 1.3f);
    // On axis 1, 0.8 + 0.5 passes the edge, so the origin moves back to 1 - 0.5 = 0.5. On axis 2
    // the length is capped at 1, which leaves 0 as the only origin that fits.
    o.ForceInsideFrame();
    EXPECT_FLOAT_EQ(o.Origin(1), 0.5f);
    EXPECT_FLOAT_EQ(o.Origin(2), 0.0f);
    EXPECT_FLOAT_EQ(o.Length(1), 0.5f);
    EXPECT_FLOAT_EQ(o.Length(2), 1.0f);
}

TEST_F(PageObjectTest, IndexedFieldsRefuseOutOfRange)
{
    PageObject o;
    EXPECT_THROW(o.Origin(3), VbError);
    EXPECT_THROW(o.SetLength(0, 1), VbError);
    EXPECT_THROW(o.SetPL_Columns(65, 1), VbError);
    EXPECT_THROW(o.ChartNum(6), VbError);
    EXPECT_THROW(o.SetPointsFile(0, "x"), VbError);
    // The refused SetLength left the stored length at its default.
    EXPECT_FLOAT_EQ(o.Length(1), 0.4f);
}

TEST_F(PageObjectTest, CloneIsDeepAndComparesEveryChartSlot)
{
    PageObject a = OfKind(12);
    a.SetPL_Columns(3, 17);
    a.SetPointsFile(2, "Natal");
    const PageObjectPtr b = a.Clone();
    EXPECT_TRUE(a.IsEqual(*b));
    b->SetPointsFile(5, "Other"); // beyond NumCharts 1, still compared
    EXPECT_FALSE(a.IsEqual(*b));
    EXPECT_EQ(a.PointsFile(5), "");
    const PageObjectPtr c = a.Clone();
    // The last of the 64 columns is compared as well, whether or not a list uses it.
    c->SetPL_Columns(64, 1);
    EXPECT_FALSE(a.IsEqual(*c));
}

// A small wheel has one chart and neither side above 0.55, the limit itself included. A side of
// 0.56 rules it out although the other is only 0.5.
TEST_F(PageObjectTest, SmallWheel)
{
    PageObject w = OfKind(2);
    w.SetLength(1, 0.55f);
    w.SetLength(2, 0.55f);
    EXPECT_TRUE(w.IsSmallWheel());
    w.NumCharts = 2;
    EXPECT_FALSE(w.IsSmallWheel());
    w.NumCharts = 1;
    w.SetLength(1, 0.56f);
    w.SetLength(2, 0.5f);
    EXPECT_FALSE(w.IsSmallWheel());
}

TEST_F(PageObjectTest, LineCounts)
{
    PageObject points = OfKind(12); // 2 fixed lines, 14 text lines, no optional title
    points.TextLines = 10;
    points.HorzBlocks = 3;
    // Text lines are shared out over the blocks and rounded up, then the fixed lines are added to
    // each block: 10 / 3 gives 4, and 4 + 2 = 6.
    EXPECT_EQ(points.BlockLines(), 6);
    PageObject firdaria = OfKind(45); // 1 fixed line
    firdaria.TextLines = 10;
    firdaria.HorzBlocks = 3;
    EXPECT_EQ(firdaria.BlockLines(), 5);
    // Zero blocks counts as one, so all ten text lines stay together: 1 + 10 = 11.
    firdaria.HorzBlocks = 0;
    EXPECT_EQ(firdaria.BlockLines(), 11);
    firdaria.TextLines = 0;
    EXPECT_EQ(firdaria.BlockLines(), 1);

    PageObject elements = OfKind(26); // optional title: 1 fixed line, 4 text lines
    EXPECT_EQ(elements.ActualFixedLines(), 1);
    elements.TitleOn = false;
    EXPECT_EQ(elements.ActualFixedLines(), 0);
    EXPECT_EQ(elements.TotalLines(), 4);
    firdaria.TitleOn = false; // no optional title: no effect
    EXPECT_EQ(firdaria.ActualFixedLines(), 1);
    // TextLines of this object is 0 here, yet the total is 1 + 60. TotalLines does not depend on
    // the object's own number of text lines.
    EXPECT_EQ(firdaria.TotalLines(), 61);
}

TEST_F(PageObjectTest, FitObjectOnPageKeepsItInside)
{
    const RectPtr page = MakeRect(10, 20, 200, 100);
    PageObject wheel = OfKind(2);
    wheel.SetOrigin(1, 0);
    wheel.SetOrigin(2, 0);
    wheel.SetLength(1, 0.5f);
    wheel.SetLength(2, 0.5f);
    // Side min(100, 50) = 50 centred on (10, 20), then moved by half a side.
    EXPECT_EQ(wheel.FitObjectOnPage(*page)->ToString(), "(10,20)-(60,70)");

    PageObject grid = OfKind(6);
    grid.SetOrigin(1, 0.9f);
    grid.SetOrigin(2, 0.5f);
    grid.SetLength(1, 1.5f); // capped at 1
    grid.SetLength(2, 0.25f);
    // The width capped at 1 fills the page, so the origin 0.9 is pulled back to 0 and the left
    // edge is 10. Vertically nothing needs moving: 20 + 0.5 x 100 = 70, and 25 more gives 95.
    EXPECT_EQ(grid.FitObjectOnPage(*page)->ToString(), "(10,70)-(210,95)");
}

TEST_F(PageObjectTest, KindRectanglesInABox)
{
    const PageObjectClass& wheel = *PageObjectKindOf(2);
    const PageObjectClass& caption = *PageObjectKindOf(1);
    RectClass box = *MakeRect(7, 11, 100, 50);
    // The wheel is square, so the height of 50 limits it, and the spare width of 50 is split: 7 +
    // 25 = 32. The caption keeps the full width with a height of 10, centred at 11 + 20 = 31.
    EXPECT_EQ(wheel.GetObjectRect(box, std::nullopt, true)->ToString(), "(32,11)-(82,61)");
    EXPECT_EQ(caption.GetObjectRect(box, std::nullopt, true)->ToString(), "(7,31)-(107,41)");

    // With false the box comes back unfitted, as a new rectangle: moving it leaves the box in
    // place.
    const RectPtr same = wheel.GetObjectRect(box, std::nullopt, false);
    EXPECT_EQ(same->ToString(), box.ToString());
    same->Move(1, 1);
    EXPECT_EQ(box.Left, 7);

    // A box without width must not lead to a division by zero. The result is also 0 wide and the
    // box is unchanged.
    RectClass thin = *MakeRect(0, 0, 0, 50);
    EXPECT_EQ(wheel.GetObjectRect(thin, std::nullopt, true)->Width, 0);
    EXPECT_EQ(thin.Width, 0);

    PageObject tall = PageObject();
    // A ratio given by the caller replaces the kind's own. Height 50 at ratio 2 makes the width
    // 25, and the left edge 7 + 37.5 = 44.5 becomes 44.
    tall.YRatio = 2;
    EXPECT_EQ(caption.GetObjectRect(box, tall.YRatio, true)->ToString(), "(44,11)-(69,61)");
}

TEST_F(PageObjectTest, KindRatioSharedOutOverBlocks)
{
    const PageObjectClass& firdaria = *PageObjectKindOf(45); // 6.5 in 3 blocks
    RectClass box = *MakeRect(0, 0, 900, 900);
    // The ratio is divided by the block count twice: 6.5 / 3 / 3 is about 0.722, and 900 times
    // that is 650. The divisions stay in float and are widened only for the product.
    EXPECT_EQ(firdaria.GetObjectRect(box, std::nullopt, true)->Height,
              CLng(static_cast<double>(6.5f / 3 / 3) * 900));
}

TEST_F(PageObjectTest, KindFlagsAndDefaults)
{
    const PageObjectClass& k = *PageObjectKindOf(20); // 0x4100B
    // OCUFlag asks whether all the given bits are set, which holds for 0. ContainsAnyOCUFlag asks
    // for at least one, which fails for 0. With mask 3, a kind holding only bit 1 fails the first
    // and passes the second.
    EXPECT_TRUE(k.OCUFlag(0));
    EXPECT_FALSE(k.ContainsAnyOCUFlag(0));
    EXPECT_TRUE(k.OCUFlag(3));
    EXPECT_FALSE(PageObjectKindOf(13)->OCUFlag(3)); // 0x2: bit 1 only
    EXPECT_TRUE(PageObjectKindOf(13)->ContainsAnyOCUFlag(3));

    PageObjectClass c;
    c.DefaultFixedLines = 1;
    c.DefaultTextLines = 12;
    c.DefaultHorizontalBlocks = 1;
    EXPECT_EQ(c.DefaultBlockLines(), 13);
    c.DefaultTextLines = 60;
    c.DefaultHorizontalBlocks = 3;
    EXPECT_EQ(c.DefaultBlockLines(), 21);
    // 150 / 4 = 37.5 rounds up to 38, and the fixed line makes 39.
    c.DefaultTextLines = 150;
    c.DefaultHorizontalBlocks = 4;
    EXPECT_EQ(c.DefaultBlockLines(), 39);
    c.DefaultFixedLines = 4;
    c.DefaultTextLines = 0;
    EXPECT_EQ(c.DefaultBlockLines(), 4);
    c.DefaultTextLines = 7;
    c.DefaultHorizontalBlocks = 0;
    EXPECT_EQ(c.DefaultBlockLines(), 11);
    // A negative block count is treated as one block, like 0: 4 + 7 = 11.
    c.DefaultHorizontalBlocks = -2;
    EXPECT_EQ(c.DefaultBlockLines(), 11);

    EXPECT_FALSE(PageObjectKindOf(23)->HasFlexibleListColumns()); // type 19
    EXPECT_TRUE(PageObjectKindOf(32)->HasFlexibleListColumns());  // type 27
}

} // namespace
} // namespace zn
