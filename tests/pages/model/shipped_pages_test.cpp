// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>

#include "core/files/folder_paths.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/model/kind_definition_files.h"
#include "pages/model/page_design_text.h"
#include "pages/model/page_file.h"
#include "pages/model/page_format.h"
#include "pages/model/page_object.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Checks that the shipped page and definition files agree with their sources: each design text is
// parsed, encoded and compared byte for byte with its page file, which is then read back. The
// definition files are compared with the object catalogue in the same way. The remaining tests
// cover the parser's error messages and its independence from the locale; they stand outside the
// fixture, so they build the catalogue themselves before parsing.
const std::string kResources = ZN_RESOURCES_DIR;
// The design texts stand in the source tree, beside the tests.
const std::string kDesigns = std::string(ZN_FIXTURES_DIR) + "../../tools/page_designs/";

class ShippedPagesTest : public ::testing::Test {
  protected:
    void SetUp() override { test::MakeStandardCatalogue(); }
    void TearDown() override { test::ResetProgramState(); }

    static std::vector<fs::path> DesignTexts()
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(kDesigns))
            if (entry.path().extension() == ".txt")
                files.push_back(entry.path());
        // Directory iteration has no fixed order; sorting makes failures come out in the same
        // order on each run.
        std::sort(files.begin(), files.end());
        return files;
    }

    // Collects the messages shown during a test, so that the page test can require that there were
    // none.
    ScopedRecordingMessages messages;
};

// Every shipped page is exactly what tools/gen_page_files makes of its text
// form, reads back whole and needs the charts its objects use.
TEST_F(ShippedPagesTest, PagesMatchTheirTextForms)
{
    const std::vector<fs::path> texts = DesignTexts();
    // Without a lower bound, an empty folder would pass, since the loop below would check nothing.
    ASSERT_GE(texts.size(), 11u);
    const std::string catalog =
        test::ReadFileBytes(kResources + "User Files/Pages/PageCatalog.txt");
    for (const fs::path& file : texts) {
        SCOPED_TRACE(file.filename().string());
        PageDesignText design;
        std::string error;
        ASSERT_TRUE(ParsePageDesignText(test::ReadFileBytes(file.string()), design, error))
            << error;
        const std::string name = file.stem().string();
        // The design names its own destination: folder 10 means the user pages, any other number
        // the resource root. With folder 10, a.txt is expected as User Files/Pages/a.pag.
        const std::string shipped =
            (design.folder == 10 ? kResources + "User Files/Pages/" : kResources) + name + ".pag";
        std::string expected;
        ASSERT_TRUE(EncodePageFile(*design.page, expected, error)) << error;
        // Comparing bytes means that a text changed without its page being generated again fails
        // here.
        EXPECT_EQ(test::ReadFileBytes(shipped), expected);

        const PagePtr page = ReadPageFile(shipped, -1, true);
        ASSERT_TRUE(page);
        // The stored chart count must equal the count worked out from the page, neither more nor
        // less.
        EXPECT_EQ(page->NumCharts, page->MaxNumCharts());
        EXPECT_TRUE(page->IsEqual(design.page.get()));
        // The line end belongs to the search: without it, folder 1 would also be found in an entry
        // for folder 10.
        EXPECT_NE(catalog.find(name + "," + std::to_string(design.folder) + "\r\n"),
                  std::string::npos);
    }
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(ShippedPagesTest, StandardViewPagesShip)
{
    const std::pair<const char*, int16_t> pages[] = {
        {"uni.pag", 1}, {"whlgrid.pag", 1}, {"grid.pag", 1}, {"dual.pag", 2},   {"bi.pag", 2},
        {"tri.pag", 3}, {"quad.pag", 4},    {"quin.pag", 5}, {"syngrid.pag", 2}};
    for (const auto& [name, charts] : pages)
        EXPECT_EQ(GetPageChartCount(kResources + name), charts) << name;
    EXPECT_EQ(GetPageChartCount(kResources + "User Files/Pages/uniudp.pag"), 1);
    EXPECT_TRUE(FileExists(kResources + "unitab.pag"));
}

TEST_F(ShippedPagesTest, DefinitionFilesMatchTheCatalogue)
{
    EXPECT_EQ(test::ReadFileBytes(kResources + "definitions/objects.dfn"),
              KindDefinitionBytes(*PageObjectKinds));
    // Every number ends with CR LF, the last one included.
    EXPECT_EQ(test::ReadFileBytes(kResources + "definitions/partlist.dfn"),
              "28\r\n4\r\n11\r\n12\r\n");
}

TEST(PageDesignTextTest, BadLinesAreNamed)
{
    test::MakeStandardCatalogue();
    PageDesignText design;
    std::string error;
    EXPECT_FALSE(ParsePageDesignText("charts 1\nobject 2\n", design, error));
    EXPECT_EQ(error, "line 2: an object before the first format");
    EXPECT_FALSE(ParsePageDesignText("format 800 600 96\nobject 2\n  origin x 1\n", design, error));
    EXPECT_EQ(error, "line 3: \"x\" is not a number");
    EXPECT_FALSE(ParsePageDesignText("format 800 600 96\nobject 99\n", design, error));
    EXPECT_EQ(error, "line 2: Subscript out of range");
    // A missing format is a fault of the whole text, so this message carries no line number.
    EXPECT_FALSE(ParsePageDesignText("description only\n", design, error));
    EXPECT_EQ(error, "no format");
    PageObjectKinds.reset();
}

// Design texts are data: their numbers keep '.' whatever the user's locale,
// and a decimal comma is no number.
TEST(PageDesignTextTest, NumbersReadWithAPointUnderAGermanLocale)
{
    test::MakeStandardCatalogue();
    // The returned pointer may be overwritten by the next setlocale call, so the name is copied
    // into a string.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        PageObjectKinds.reset();
        GTEST_SKIP() << "no German locale installed";
    }
    PageDesignText design;
    std::string error;
    // The results are only stored here and checked after the locale is restored: a failing ASSERT
    // leaves the test at once and would hand the German locale on to later tests.
    const bool parsed = ParsePageDesignText("format 800 600 96\nmargins 0.5 0.25 1.5 2\n"
                                            "object 2\n  origin 0.125 -2.5\n",
                                            design, error);
    PageDesignText comma;
    std::string commaError;
    const bool commaParsed =
        ParsePageDesignText("format 800 600 96\nratio 0,75\n", comma, commaError);
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(parsed) << error;
    const PageFormat& format = *design.page->GetFormat(1);
    // Exact comparison works because these values are sums of powers of two, which a float holds
    // without rounding.
    EXPECT_EQ(format.NewMargin(1), 0.5f);
    EXPECT_EQ(format.NewMargin(2), 0.25f);
    EXPECT_EQ(format.NewMargin(3), 1.5f);
    EXPECT_EQ(format.NewMargin(4), 2.0f);
    EXPECT_EQ(format.Object(1)->Origin(1), 0.125f);
    EXPECT_EQ(format.Object(1)->Origin(2), -2.5f);
    EXPECT_FALSE(commaParsed);
    // The whole token is refused and quoted; reading just the part before the comma would have
    // given 0.
    EXPECT_EQ(commaError, "line 2: \"0,75\" is not a number");
    PageObjectKinds.reset();
}

} // namespace
} // namespace zn
