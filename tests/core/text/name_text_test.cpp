// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/name_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/split.h"
#include "core/text/text_cleaning.h"
#include "core/text/text_replace.h"
#include "core/text/text_width.h"

namespace zn {
namespace {

// Checks the text helpers for ordinals, surnames, padding and searching, mostly through their edge
// cases. They are called directly and share no state.
TEST(TextForms, Ordinals)
{
    struct Case {
        double n;
        const char* expected;
    };
    // Only 11, 12 and 13 themselves escape the last-digit rule, so 111 gives "111st". Fractions
    // are cut off (2.9 counts as 2), and -1 takes "th".
    const Case cases[] = {{1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},   {11, "11th"},
                          {12, "12th"},   {13, "13th"},   {20, "20th"}, {21, "21st"}, {22, "22nd"},
                          {111, "111st"}, {112, "112nd"}, {0, "0th"},   {-1, "-1th"}, {2.9, "2nd"}};
    for (const Case& c : cases)
        EXPECT_EQ(OrdinalText(c.n), c.expected) << c.n;
    EXPECT_EQ(OrdinalText(std::string_view("3")), "3rd");
    // Text is read up to the first character that is not part of a number: "021abc" gives 21, and
    // "x" gives 0.
    EXPECT_EQ(OrdinalText(std::string_view("021abc")), "21st");
    EXPECT_EQ(OrdinalText(std::string_view("x")), "0th");
}

TEST(TextForms, NamesAndWidths)
{
    EXPECT_EQ(SurnameFirst(" John Paul Smith "), "Smith, John Paul");
    EXPECT_EQ(SurnameFirst("Cher"), "Cher");
    EXPECT_EQ(SurnameOf("Mary Smith - client"), "Smith");
    // A hyphen ends the name even without blanks around it, but one at the very start does not.
    EXPECT_EQ(SurnameOf("Anne Smith-Jones"), "Smith");
    EXPECT_EQ(SurnameOf("-x y"), "y");
    EXPECT_EQ(SurnameOf("Plato"), "Plato");
    // The length is given because a plain literal would end at the null character.
    EXPECT_EQ(StripAtNull(std::string_view("  abc \0def", 10)), "abc");
    EXPECT_EQ(StripAtNull(" ab "), "ab");

    EXPECT_EQ(PadTextLeft("ab", 5), "   ab");
    EXPECT_EQ(PadTextLeft("abcdef", 3), "abcdef");
    // Widths count characters, not bytes: "é" takes two bytes but gets two blanks.
    EXPECT_EQ(PadTextLeft("é", 3), "  é");
    EXPECT_EQ(FixTextWidth("abc", 0), "");
    EXPECT_EQ(FixTextWidth("abc", 5), "abc  ");
    EXPECT_EQ(FixTextWidth("éàü", 2), "éà");
    const std::vector<std::string> texts{"", "ééé", "ab"};
    EXPECT_EQ(LongestStringLength(texts), 3);
    EXPECT_EQ(FindLastOf("a/b/c", "/"), 4);
    // Positions are in characters from 1, and 0 means not found.
    EXPECT_EQ(FindLastOf("é/x", "/"), 2);
    EXPECT_EQ(FindLastOf("xyz", "q"), 0);
}

} // namespace
} // namespace zn
