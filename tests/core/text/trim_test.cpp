// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/trim.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

// Blanks are the space character only; tabs stay unless asked for.
TEST(Trim, BlanksOnlyAtTheEndsAsked)
{
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimLeadingBlanks("  a  "), "a  ");
    EXPECT_EQ(TrimTrailingBlanks("  a  "), "  a");
    EXPECT_EQ(TrimTrailingBlanks(""), "");
    EXPECT_EQ(TrimBlanksAndTabs(" \ta b\t "), "a b");
    EXPECT_EQ(TrimBlanksAndTabs("\t \t"), "");
    EXPECT_EQ(TrimBlanksAndTabs("a\r\n"), "a\r\n");
    EXPECT_EQ(TrimWhiteSpace("\r\n\t a b \r\n"), "a b");
    EXPECT_EQ(TrimWhiteSpace(" \r\n\t"), "");
    EXPECT_EQ(TrimWhiteSpace("\va\f"), "\va\f");
    EXPECT_EQ(TrimBlanks(std::u32string(U"  \u00e9 ")), U"\u00e9");
    EXPECT_EQ(TrimLeadingBlanks(std::u32string(U" x ")), U"x ");
}

// Only the characters named go, only at the end, NUL among them when asked.
TEST(Trim, TrailingCharactersAsked)
{
    EXPECT_EQ(TrimTrailing(" a b \t \t", " \t"), " a b");
    EXPECT_EQ(TrimTrailing(std::string("Ar\0 \0", 5), std::string_view(" \0", 2)), "Ar");
    EXPECT_EQ(TrimTrailing(std::string("A\0r ", 4), std::string_view(" \0", 2)),
              std::string("A\0r", 3));
    EXPECT_EQ(TrimTrailing("a\r", " \t"), "a\r");
    EXPECT_EQ(TrimTrailing(" \t ", " \t"), "");
}

} // namespace
} // namespace zn
