// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/number_marks.h"

#include <gtest/gtest.h>

#include <string>

namespace zn {
namespace {

// U+066B, the Arabic decimal separator, two bytes in UTF-8; U+00A0, a
// no-break space, and U+3000, an ideographic space, around typed numbers.
const std::string kArabicMark = "\xD9\xAB";
const std::string kNoBreak = "\xC2\xA0";
const std::string kWideSpace = "\xE3\x80\x80";

struct TypedNumberCase {
    std::string typed;
    std::string mark; // the mark the window shows
    std::string program;
    bool thousands;
};

TEST(NumberMarksTest, TypedNumbersTakeTheProgramsForm)
{
    const TypedNumberCase cases[] = {
        {"52,5", ",", "52.5", false},
        {" 52.5 ", ",", "52.5", false},
        {"-1,5E-05", ".", "-1.5E-05", false},
        {kNoBreak + "7,25" + kWideSpace, ",", "7.25", false},
        {"3" + kArabicMark + "5", kArabicMark, "3.5", false},
        // The shown mark of another locale is no mark here.
        {"3" + kArabicMark + "5", ",", "3" + kArabicMark + "5", false},
        {"1.234,5", ",", "1.234,5", true},
        {"1,000,000", ".", "1,000,000", true},
        {"52N30", ",", "52N30", false},
        {"1e", ".", "1e", false},
        {"", ",", "", false},
        {"+", ",", "+", false},
    };
    for (const TypedNumberCase& c : cases) {
        EXPECT_EQ(ProgramNumberOf(c.typed, c.mark), c.program) << c.typed;
        EXPECT_EQ(HasThousandsMarks(c.typed, c.mark), c.thousands) << c.typed;
    }
}

TEST(NumberMarksTest, ProgramNumbersShowTheWindowsMark)
{
    EXPECT_EQ(ShownNumberText("52.5", ","), "52,5");
    EXPECT_EQ(ShownNumberText("-0.25", kArabicMark), "-0" + kArabicMark + "25");
    EXPECT_EQ(ShownNumberText("1.5E-05", ","), "1,5E-05");
    EXPECT_EQ(ShownNumberText("12", ","), "12");
    EXPECT_EQ(ShownNumberText("52N30", ","), "52N30");
    EXPECT_EQ(ShownNumberText("1.2.3", ","), "1.2.3");
    // Bytes that are not UTF-8 pass through as they are.
    EXPECT_EQ(ShownNumberText("\xFF"
                              "1.5",
                              ","),
              "\xFF"
              "1.5");
}

TEST(NumberMarksTest, ListsConvertEachWordAndKeepTheBlanks)
{
    EXPECT_EQ(ShownNumberListText("0.5  0.25\t1", ","), "0,5  0,25\t1");
    EXPECT_EQ(ProgramNumberListOf("0,5" + kNoBreak + "0.25 x,1", ","),
              "0.5" + kNoBreak + "0.25 x,1");
    EXPECT_TRUE(ListHasThousandsMarks("0,5 1.000,5", ","));
    EXPECT_FALSE(ListHasThousandsMarks("0,5 1,5", ","));
    EXPECT_EQ(ThousandsMarkMessage(kWideSpace + "1.000,5 "),
              "\"1.000,5\" is not a number that can be read: type it without thousands "
              "separators, with at most one decimal mark (\",\" or \".\").");
}

} // namespace
} // namespace zn
