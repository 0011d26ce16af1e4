// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/basic/vb.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/model/page_format.h"
#include "support/program_state.h"

namespace zn {
namespace {

// Checks how a page format keeps its size, margins and object list, and how it derives frame and
// font sizes from them. Before each test the fixture fills the global catalogue of object kinds
// and gives the format its defaults, so most pixel figures start from 800 x 600 with margins of
// 0.01. Objects enter the format as shared pointers, which lets a test keep its own pointer and
// see what ValidatePage changed. The catalogue outlives the fixture, so TearDown resets the
// program state.
class PageFormatTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::MakeStandardCatalogue();
        format.InitNewFormat();
    }
    void TearDown() override { test::ResetProgramState(); }

    // Sets only the class id and caption. The object belongs to no format until the test passes it
    // to AddObject.
    static PageObjectPtr Named(const std::string& caption, int16_t classId = 1)
    {
        auto o = std::make_shared<PageObject>();
        o->ObjectClassID = classId;
        o->UserCaption = caption;
        return o;
    }

    // Joins the captions in list order, so one string shows both order and count. Positions run
    // from 1, and each must hold an object because the pointer is used unchecked.
    std::string Captions() const
    {
        std::string s;
        for (int16_t i = 1; i <= format.NumObjects(); ++i)
            s += format.Object(i)->UserCaption;
        return s;
    }

    PageFormat format;
};

TEST_F(PageFormatTest, NewFormatDefaults)
{
    EXPECT_EQ(format.XPixels, 800);
    EXPECT_EQ(format.YPixels, 600);
    EXPECT_EQ(format.LogPixels, 96);
    EXPECT_FLOAT_EQ(format.YRatio, 0.75f);
    EXPECT_FALSE(format.ForPrinter);
    for (int16_t i = 1; i <= 4; ++i)
        EXPECT_FLOAT_EQ(format.NewMargin(i), 0.01f);
    EXPECT_EQ(format.NumObjects(), 0);
}

// The two-index and one-index accessors reach the same four values, with the first index running
// fastest: (1,2) is position 1 + 2 x (2 - 1) = 3. An index outside the range throws.
TEST_F(PageFormatTest, MarginsShareOneStorageInFileOrder)
{
    format.SetMargin(1, 1, 0.1f); // left
    format.SetMargin(2, 1, 0.2f); // top
    format.SetMargin(1, 2, 0.3f); // right
    format.SetMargin(2, 2, 0.4f); // bottom
    EXPECT_FLOAT_EQ(format.NewMargin(1), 0.1f);
    EXPECT_FLOAT_EQ(format.NewMargin(2), 0.2f);
    EXPECT_FLOAT_EQ(format.NewMargin(3), 0.3f);
    EXPECT_FLOAT_EQ(format.NewMargin(4), 0.4f);
    EXPECT_THROW(format.Margin(3, 1), VbError);
    EXPECT_THROW(format.SetNewMargin(5, 0), VbError);
}

TEST_F(PageFormatTest, DoubleFrameSizeFromThePrintableHeight)
{
    // pw 784, ph 588: n from ph, Int(588 x 0.002 + 1) = 2, n = 4.
    const PageObjectClass& kind = *PageObjectKindOf(6);
    EXPECT_EQ(format.GetFrameSize(nullptr, kind, *MakeRect(0, 0, 784, 588), false), 4);
    // The size grows with the rectangle: 4 x 1176 / 588 = 8.
    EXPECT_EQ(format.GetFrameSize(nullptr, kind, *MakeRect(0, 0, 784, 1176), true), 8);
    PageObject single;
    single.FrameType = 1;
    // With the last argument true a single frame counts as 0. With false it gives 2, the value
    // before doubling.
    EXPECT_EQ(format.GetFrameSize(&single, kind, *MakeRect(0, 0, 784, 588), true), 0);
    EXPECT_EQ(format.GetFrameSize(&single, kind, *MakeRect(0, 0, 784, 588), false), 2);
    single.FrameType = 0;
    EXPECT_EQ(format.GetFrameSize(&single, kind, *MakeRect(0, 0, 784, 588), false), 0);
}

TEST_F(PageFormatTest, DoubleFrameSizeFromThePrintableWidth)
{
    // A portrait page makes the width the smaller side. Zero margins keep the printable width at
    // exactly 600.
    format.XPixels = 600;
    format.YPixels = 800;
    format.SetAllMargins(0);
    // pw 600 < ph 800: Int(600 x 0.002 + 1) = 2, n = 4, 4 x 1200 / 600 = 8.
    EXPECT_EQ(format.GetFrameSize(nullptr, *PageObjectKindOf(6), *MakeRect(0, 0, 1200, 10), false),
              8);
}

TEST_F(PageFormatTest, FormatWithoutSizeHasNoFrameAndMinimumFont)
{
    // This format never gets InitNewFormat, so it has no page size to divide by. The results fall
    // back to 0 for the frame and to the lower limit, 6, for the font.
    PageFormat blank;
    PageObject obj;
    obj.ObjectClassID = 12;
    EXPECT_EQ(blank.GetFrameSize(&obj, *obj.POClass(), *MakeRect(0, 0, 100, 100), false), 0);
    EXPECT_FLOAT_EQ(blank.NearestFontSize(obj, *MakeRect(0, 0, 100, 100), 6, 12), 6);
}

TEST_F(PageFormatTest, NearestFontSizeWithinLimits)
{
    PageObject obj;
    obj.ObjectClassID = 45; // 1 fixed line
    obj.FrameType = 0;
    obj.TextLines = 19; // 20 lines in one block
    // Half of the 600 page pixels gives the 300 below. The 298 left over 20 lines is 14.9, rounded
    // to 15.
    obj.SetLength(2, 0.5f);
    // h = 300, a = 298, p = 15, p2 = 12, size = 12 x 72 / 96 = 9.
    EXPECT_FLOAT_EQ(format.NearestFontSize(obj, *MakeRect(0, 0, 784, 588), 4, 20), 9);
    // The computed 9 lies below the lower limit here and above the upper one in the next check, so
    // the limit itself comes back.
    EXPECT_FLOAT_EQ(format.NearestFontSize(obj, *MakeRect(0, 0, 784, 588), 10, 20), 10);
    EXPECT_FLOAT_EQ(format.NearestFontSize(obj, *MakeRect(0, 0, 784, 588), 4, 8), 8);
}

TEST_F(PageFormatTest, SetNumObjectsCreatesKeepsAndReleases)
{
    format.SetNumObjects(3, true);
    ASSERT_EQ(format.NumObjects(), 3);
    const PageObjectPtr second = format.Object(2);
    EXPECT_FLOAT_EQ(second->Modulus, 90);
    // Shrinking drops objects from the end. The pointer comparison shows that position 2 still
    // holds the same object, not an equal new one.
    format.SetNumObjects(2, true);
    EXPECT_EQ(format.Object(2), second);
    // With false the positions exist but hold null, and the format reports its objects as not
    // loaded. Code that walks the list must allow for null until then.
    format.SetNumObjects(4, false);
    EXPECT_FALSE(format.ObjectsLoaded());
    EXPECT_EQ(format.Object(4), nullptr);
    format.SetNumObjects(0, true);
    EXPECT_EQ(format.NumObjects(), 0);
    EXPECT_TRUE(format.ObjectsLoaded());
}

TEST_F(PageFormatTest, DeleteAndMoveObjects)
{
    for (const char* c : {"A", "B", "C"})
        format.AddObject(Named(c));
    // Positions 0 and 4 lie outside 1 to 3 and are ignored without an error.
    format.DeleteObject(0);
    format.DeleteObject(4);
    EXPECT_EQ(Captions(), "ABC");
    // A move takes the object out and inserts it at the target, shifting those between: A goes
    // behind B and C. A swap would give CBA.
    format.MoveObject(1, 3);
    EXPECT_EQ(Captions(), "BCA");
    format.MoveObject(3, 1);
    EXPECT_EQ(Captions(), "ABC");
    format.MoveObject(3, 1);
    EXPECT_EQ(Captions(), "CAB");
    format.DeleteObject(2);
    EXPECT_EQ(Captions(), "CB");
}

TEST_F(PageFormatTest, AddedObjectsAreSharedClonesAreDeep)
{
    const PageObjectPtr a = Named("A");
    format.AddObject(a);
    // The format holds the same object as the test, so this change shows through it. The clone has
    // its own objects, and changing one leaves the source as it was.
    a->UserCaption = "changed";
    EXPECT_EQ(format.Object(1)->UserCaption, "changed");

    const PageFormatPtr copy = format.Clone();
    EXPECT_TRUE(copy->IsEqual(format));
    copy->Object(1)->UserCaption = "copy";
    EXPECT_EQ(a->UserCaption, "changed");
    EXPECT_FALSE(copy->IsEqual(format));
    // Passing false copies the format without its objects.
    EXPECT_EQ(format.Clone(false)->NumObjects(), 0);
}

// IsEqual compares NoTextYRatio but EqualSize does not. ForPrinter does count for EqualSize, even
// with the same pixel size.
TEST_F(PageFormatTest, NoTextRatioCountsForEqualityNotSize)
{
    const PageFormatPtr other = format.Clone();
    other->NoTextYRatio = 0.5f;
    EXPECT_FALSE(other->IsEqual(format));
    EXPECT_TRUE(other->EqualSize(format));
    other->ForPrinter = true;
    EXPECT_FALSE(other->EqualSize(format));
}

TEST_F(PageFormatTest, FormatsWithUnreadObjectsNeverCompareEqual)
{
    // The one position is null in the format and its clone. Unread contents can't be compared, so
    // even a fresh clone is unequal.
    format.SetNumObjects(1, false);
    const PageFormatPtr copy = format.Clone();
    EXPECT_EQ(copy->NumObjects(), 1);
    EXPECT_EQ(copy->Object(1), nullptr);
    EXPECT_FALSE(copy->IsEqual(format));
    format.ValidatePage(); // skips the empty position
    EXPECT_EQ(format.MaxNumCharts(), 0);
}

// ValidatePage empties the file names that an object's kind has no use for and keeps the rest.
// Kind 6 loses GenericFile but keeps its aspects and points files; kind 22 keeps GenericFile and
// WheelFile but loses AspectsFile. A block count of 0 is raised to 1.
TEST_F(PageFormatTest, ValidatePageClearsWhatTheKindDoesNotUse)
{
    const PageObjectPtr grid = Named("", 6);
    grid->GenericFile = "logo.bmp";
    grid->AspectsFile = "Major";
    grid->SetPointsFile(1, "Natal");
    grid->HorzBlocks = 0;
    const PageObjectPtr graphic = Named("", 22);
    graphic->GenericFile = "logo.bmp";
    graphic->AspectsFile = "Major";
    graphic->WheelFile = "uni2";
    format.AddObject(grid);
    format.AddObject(graphic);
    format.ValidatePage();
    EXPECT_EQ(grid->GenericFile, "");
    EXPECT_EQ(grid->AspectsFile, "Major");
    EXPECT_EQ(grid->PointsFile(1), "Natal");
    EXPECT_EQ(grid->HorzBlocks, 1);
    EXPECT_EQ(graphic->GenericFile, "logo.bmp");
    EXPECT_EQ(graphic->AspectsFile, "");
    EXPECT_EQ(graphic->WheelFile, "uni2");
}

TEST_F(PageFormatTest, ValidatePageLeavesObjectsWithoutAKindAlone)
{
    const PageObjectPtr unknown = Named("", 0);
    unknown->GenericFile = "kept";
    unknown->HorzBlocks = 0;
    format.AddObject(unknown);
    format.ValidatePage();
    // Removes the whole catalogue, so the second pass runs with no kinds to look up. It must still
    // finish and keep the file name.
    PageObjectKinds.reset();
    format.ValidatePage();
    EXPECT_EQ(unknown->GenericFile, "kept");
    EXPECT_EQ(unknown->HorzBlocks, 1); // needs no kind
}

TEST_F(PageFormatTest, MaxNumChartsReadsOnlyTheSlotsInUse)
{
    const PageObjectPtr a = Named("", 3);
    a->NumCharts = 2;
    a->SetChartNum(1, 2);
    a->SetChartNum(2, 3);
    // Slot 3 lies past the two in use, so its 9 is ignored and the result is the larger of 2 and
    // 3.
    a->SetChartNum(3, 9); // beyond NumCharts
    format.AddObject(a);
    EXPECT_EQ(format.MaxNumCharts(), 3);
}

} // namespace
} // namespace zn
