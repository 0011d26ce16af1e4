// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_text_formats.h"

#include <string>

#include <gtest/gtest.h>

#include "support/test_env.h"

namespace zn {
namespace {

// Checks how a template line is filled from a chart's fields and how numbered formats survive a
// save and a load. Fields supplies ten values, which {1} to {10} pick by position.
ChartDetailFields Fields()
{
    return {"Anna Lee", "Natal", "1 Jan 2000", "12:00",         "-5.5",
            "IST",      "51N30", "0W07",       "Lond\xC3\xB6n", "England"};
}

TEST(ChartTextTemplate, FieldsWidthsAndLiterals)
{
    struct Case {
        const char* line;
        const char* expected;
    };
    // A width both cuts and pads: {1:4} shortens "Anna Lee" to "Anna", {6:5} adds two blanks to
    // "IST". The ninth field has 6 characters in 7 bytes, so {9:7} adds one blank where a byte
    // count would add none.
    const Case cases[] = {
        {"{1}", "Anna Lee"},
        {"{1:4}|{6:5}|", "Anna|IST  |"},
        {"{9:4}|{9:7}|", "Lond|Lond\xC3\xB6n |"}, // widths count characters
        {"{{1} {10}", "{1} England"},
        {"{0} {11} {x} {3:} {2", "{0} {11} {x} {3:} {2"}, // copied as they stand
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandChartTextTemplate(c.line, Fields()), c.expected) << c.line;
}

TEST(ChartTextFormats, KeptInTheirFileWithTheirBlanks)
{
    const std::string path = test::MakeTempFolder("formats") + "ZNAscii.ini";
    EXPECT_EQ(ChartTextFormats::Load(path).Count(), 0);
    ChartTextFormats f;
    // Number 2 is refused while the list is empty; formats are added in sequence without gaps, as
    // the next three calls do.
    EXPECT_FALSE(f.SetFormat(2, {"Gap", "x"}));
    ASSERT_TRUE(f.SetFormat(1, {"Names", "  {1:10} "}));
    ASSERT_TRUE(f.SetFormat(2, {"Places", "{9}, {10}"}));
    ASSERT_TRUE(f.SetFormat(3, {"Third", "{3}"}));
    ASSERT_TRUE(f.Save(path));
    ChartTextFormats read = ChartTextFormats::Load(path);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.Format(1)->line, "  {1:10} ");
    EXPECT_EQ(read.Format(2)->title, "Places");
    EXPECT_EQ(read.Format(4), nullptr);

    // Fewer formats saved: the old ones beyond are gone.
    ChartTextFormats two;
    two.SetFormat(1, {"Only", "{1}"});
    ASSERT_TRUE(two.Save(path));
    EXPECT_EQ(ChartTextFormats::Load(path).Count(), 1);
}

} // namespace
} // namespace zn
