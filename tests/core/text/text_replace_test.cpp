// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/text_replace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zn {
namespace {

TEST(TextReplace, ReplaceAllAndPlaceholders)
{
    // The scan goes left to right without overlap: the first two letters become b and the third
    // has no partner.
    EXPECT_EQ(ReplaceAll("aa", "b", "aaa"), "ba");
    EXPECT_EQ(ReplaceAll("a", "aa", "banana"), "baanaanaa");
    EXPECT_EQ(ReplaceAll("x", "y", "abc"), "abc");
    EXPECT_EQ(ReplaceAll("", "y", "abc"), "abc");
    EXPECT_EQ(FillTextPlaceholders("File %1 has %2 entries.", {"a.txt", "12"}),
              "File a.txt has 12 entries.");
    EXPECT_EQ(FillTextPlaceholders("%2%1%2 %3 %", {"a", "b"}), "bab %3 %");
    const std::vector<std::string> ten{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    // The longest number with a value wins, so %10 is the tenth text; %11 has none and is read as
    // %1 followed by a plain 1.
    EXPECT_EQ(FillTextPlaceholders("%10 %1 %11", ten), "j a a1");
}

TEST(TextReplace, BracketChoices)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // With 1 and 2 passed below, a bracket ending in 1 yields its second word and one ending in 2
    // its first.
    const Case cases[] = {
        {"[his/her/1]", "her"},
        {"[his/her/2]", "his"},
        {"[x/y]", "[x/y]"},
        {"[he/she/1] said [he/she/1]", "she said she"},
        {"[x/y] then [a/b/1]", "[x/y] then b"},
        {"[a/b/1/d]", "b"},
        {"] [a/b/1]", "] [a/b/1]"},
        {"[[a/b/1]/c/2]", "b/c/2]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveBracketChoices(c.text, 1, 2), c.expected) << c.text;
}

} // namespace
} // namespace zn
