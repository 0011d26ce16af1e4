// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/basic/vb.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/model/page_class.h"
#include "support/program_state.h"

namespace zn {
namespace {

// Exercises a page held in memory: its list of formats, chart placements, copying, comparison,
// chart counts, and the text and file references derived from its objects. The catalogue is built
// first because objects name their kind by number and the summary takes its wording and file
// extensions from there. A new page already has one format, so a format added by a test becomes
// number 2 unless the list was cleared. A second fixture extends the first with a page of two
// formats for the summary tests.
class PageClassTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::MakeStandardCatalogue();
        page.InitNewPage();
    }
    void TearDown() override { test::ResetProgramState(); }

    static PageObjectPtr Object(int16_t classId)
    {
        auto o = std::make_shared<PageObject>();
        o->ObjectClassID = classId;
        return o;
    }

    static PageFormatPtr Format(int16_t xPixels)
    {
        auto f = std::make_shared<PageFormat>();
        f->InitNewFormat();
        // Only the width differs from the defaults, so tests can tell formats apart by it.
        f->XPixels = xPixels;
        return f;
    }

    PageClass page;
};

TEST_F(PageClassTest, InitNewPage)
{
    EXPECT_EQ(page.Description, "New Page");
    EXPECT_EQ(page.ListAbbreviation, "New");
    EXPECT_EQ(page.NumCharts, 1);
    ASSERT_EQ(page.NumFormats(), 1);
    EXPECT_EQ(page.GetFormat(1)->XPixels, 800);
    EXPECT_EQ(page.GetFormat(1)->YPixels, 600);
    EXPECT_FLOAT_EQ(page.GetFormat(1)->NewMargin(3), 0.01f);
    // All twelve placements are named from the start, although the page uses one chart.
    for (int16_t i = 1; i <= 12; ++i)
        EXPECT_EQ(page.ChartPlacementDesc(i), "Chart " + std::to_string(i));
    EXPECT_THROW(page.ChartPlacementDesc(13), VbError);
    EXPECT_THROW(page.SetChartPlacementDesc(0, "x"), VbError);
}

TEST_F(PageClassTest, RightNumCharts)
{
    page.NumCharts = 2;
    EXPECT_TRUE(page.RightNumCharts(2));
    // Zero or a negative number fits any page; a positive one must equal the page's chart count
    // exactly.
    EXPECT_TRUE(page.RightNumCharts(0));
    EXPECT_TRUE(page.RightNumCharts(-1));
    EXPECT_FALSE(page.RightNumCharts(1));
    EXPECT_FALSE(page.RightNumCharts(3));
}

TEST_F(PageClassTest, DeleteFormatKeepsTheLastOneAndTheOrder)
{
    // Deleting the only format is ignored, while ClearFormats below does empty the list.
    page.DeleteFormat(1);
    EXPECT_EQ(page.NumFormats(), 1);
    page.ClearFormats();
    for (int16_t x : std::initializer_list<int16_t>{100, 200, 300})
        page.AddFormat(Format(x));
    page.DeleteFormat(2);
    ASSERT_EQ(page.NumFormats(), 2);
    EXPECT_EQ(page.GetFormat(1)->XPixels, 100);
    EXPECT_EQ(page.GetFormat(2)->XPixels, 300);
    // Place 3 no longer exists after the deletion, so this call changes nothing.
    page.DeleteFormat(3);
    EXPECT_EQ(page.NumFormats(), 2);
}

TEST_F(PageClassTest, AddedFormatIsShared)
{
    const PageFormatPtr held = Format(640);
    page.AddFormat(held);
    PageClass other;
    other.AddFormat(held);
    // The pages hold the same format object and no copy, so a change made through the held pointer
    // shows in both.
    held->YPixels = 480;
    EXPECT_EQ(page.GetFormat(2)->YPixels, 480);
    EXPECT_EQ(other.GetFormat(1)->YPixels, 480);
    page.SetNumFormats(4, false);
    // Raising the count from 2 makes places without a format, and these read as null.
    EXPECT_EQ(page.GetFormat(4), nullptr);
    page.SetNumFormats(1, true);
    EXPECT_EQ(page.NumFormats(), 1);
}

TEST_F(PageClassTest, CloneIsDeepEqualAndUntitled)
{
    page.Title = "My title";
    page.ReadVersion = 4;
    page.GetFormat(1)->AddObject(Object(2));
    const PagePtr copy = page.Clone();
    // The copy is equal although its title and read version were not carried over, so the
    // comparison leaves those two out.
    EXPECT_TRUE(copy->IsEqual(&page));
    EXPECT_EQ(copy->Title, "");
    EXPECT_EQ(copy->ReadVersion, 0);
    EXPECT_NE(copy->GetFormat(1), page.GetFormat(1));
    // The objects are copied too. If they were shared, the change of chart number below would
    // alter both pages and they would stay equal.
    EXPECT_NE(copy->GetFormat(1)->Object(1), page.GetFormat(1)->Object(1));
    copy->GetFormat(1)->Object(1)->SetChartNum(1, 2);
    EXPECT_FALSE(copy->IsEqual(&page));
    EXPECT_FALSE(page.IsEqual(nullptr));
    copy->SetChartPlacementDesc(12, "chart 12");
    EXPECT_FALSE(page.Clone()->IsEqual(copy.get()));
}

TEST_F(PageClassTest, MaxNumChartsOverFormats)
{
    // The answer comes from the objects, not from the page's own count of 1: with no objects it is
    // 0, and the wheel in the second format raises it to 3.
    EXPECT_EQ(page.MaxNumCharts(), 0);
    const PageObjectPtr wheel = Object(4);
    wheel->NumCharts = 3;
    wheel->SetChartNum(3, 3);
    page.AddFormat(Format(1024));
    page.GetFormat(2)->AddObject(wheel);
    EXPECT_EQ(page.MaxNumCharts(), 3);
}

// A page of two formats: a bi-wheel with files and a star aspect list in the
// first, an aspect grid naming the same aspect set in the second.
class PageSummaryTest : public PageClassTest {
  protected:
    void SetUp() override
    {
        // The base must run first: it builds the catalogue and the new page whose first format is
        // filled below.
        PageClassTest::SetUp();
        page.ReadVersion = 4;
        page.NumCharts = 2;
        page.SetChartPlacementDesc(1, "Natal");
        page.SetChartPlacementDesc(2, "Transits");
        page.ListAbbreviation = "Bi";
        page.Description = "Bi-wheel";
        const PageObjectPtr wheel = Object(3);
        wheel->NumCharts = 2;
        wheel->WheelFile = "bi2";
        wheel->AspectsFile = "Major";
        // The blanks and the name at place 5, beyond the wheel's two charts, separate the two
        // listings: the summary trims the one and leaves out the other, while PageReferences keeps
        // both as they are.
        wheel->SetPointsFile(1, " Natal ");
        wheel->SetPointsFile(5, "Fifth");
        const PageObjectPtr stars = Object(40); // star file flag 8192
        stars->GenericFile = "Royal";
        page.GetFormat(1)->AddObject(wheel);
        page.GetFormat(1)->AddObject(stars);
        auto print = Format(3000);
        print->YPixels = 2000;
        print->LogPixels = 300;
        print->ForPrinter = true;
        const PageObjectPtr grid = Object(6);
        grid->AspectsFile = "Major";
        print->AddObject(grid);
        page.AddFormat(print);
    }
};

TEST_F(PageSummaryTest, ExactText)
{
    std::string text = "old";
    page.PageSummary("/p/bi.pag", text);
    // The old text is replaced. Major.asp appears once although objects in both formats name it,
    // and the extension depends on what the file is used for.
    EXPECT_EQ(text, "File   : /p/bi.pag\r\n"
                    "Vers   : 4\r\n"
                    "Abbr   : Bi - Desc : Bi-wheel\r\n"
                    "Charts : 2 -  Natal, Transits\r\n"
                    "  Pixels : 800x600  LogPixs=96  Printer=False\r\n"
                    "    Objects : 2 -   BiWheel, Fixed Star Aspects\r\n"
                    "  Pixels : 3000x2000  LogPixs=300  Printer=True\r\n"
                    "    Objects : 1 -   Full Grid\r\n"
                    "\r\nFile: bi2.wh2"
                    "\r\nFile: Natal.pts"
                    "\r\nFile: Major.asp"
                    "\r\nFile: Royal.fst");
}

TEST_F(PageSummaryTest, ReferencesAppendInTheirOwnOrder)
{
    // The list may start with entries, and a name already in it is not added again. The count goes
    // in as 1 and comes back as 5.
    std::vector<std::string> refs = {"Major.asp"};
    int16_t n = 1;
    page.PageReferences(n, refs);
    EXPECT_EQ(refs, (std::vector<std::string>{"Major.asp", "bi2.wh2", " Natal .pts", "Fifth.pts",
                                              "Royal.fst"}));
    EXPECT_EQ(n, 5);
}

TEST_F(PageSummaryTest, DignityAndStarFlagsGiveTheStarExtension)
{
    // Kind 40 now has both flags, and the star extension wins over the dignity one.
    PageObjectKindOf(40)->OCUFlags |= OCU_DignityFile;
    std::vector<std::string> refs;
    int16_t n = 0;
    page.PageReferences(n, refs);
    EXPECT_EQ(refs.back(), "Royal.fst");
}

TEST_F(PageSummaryTest, FormatsReadWithoutObjectsAreSkipped)
{
    // Raises the count to 3 with one object present. The summary prints the count of 3 but names
    // just the one, and such a page is not equal even to its own clone.
    page.GetFormat(2)->SetNumObjects(3, false);
    std::string text;
    page.PageSummary("x", text);
    EXPECT_NE(text.find("    Objects : 3 -   Full Grid\r\n"), std::string::npos);
    EXPECT_FALSE(page.AllObjectsLoaded());
    EXPECT_FALSE(page.Clone()->IsEqual(&page));
}

} // namespace
} // namespace zn
