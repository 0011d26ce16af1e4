// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/text_case.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

// Only A-Z and a-z change: accented letters and every byte of a UTF-8
// sequence stay, whatever the locale.
TEST(TextCase, OnlyAsciiLettersChange)
{
    EXPECT_EQ(UpperCaseAscii("load family.znCht 09_x"), "LOAD FAMILY.ZNCHT 09_X");
    EXPECT_EQ(LowerCaseAscii("RETAIN01.DAT"), "retain01.dat");
    EXPECT_EQ(UpperCaseAscii("é ß ä"), "é ß ä");
    EXPECT_EQ(LowerCaseAscii("É Ä"), "É Ä");
    EXPECT_EQ(UpperCaseAscii(""), "");
}

// Comparisons fold A-Z only: "É" and "é" are different letters to them.
TEST(TextCase, ComparisonsFoldAsciiLettersOnly)
{
    EXPECT_TRUE(SameTextAscii("Retain01.DAT", "retain01.dat"));
    EXPECT_FALSE(SameTextAscii("retain01.dat", "retain01.da"));
    EXPECT_FALSE(SameTextAscii("\xc3\x89", "\xc3\xa9"));
    EXPECT_TRUE(SameTextAscii("", ""));
    EXPECT_TRUE(StartsWithAscii("Symbola Regular", "SYMBOLA"));
    EXPECT_TRUE(StartsWithAscii("abc", ""));
    EXPECT_FALSE(StartsWithAscii("Sym", "Symbola"));
    EXPECT_FALSE(StartsWithAscii("[x]", "{x}"));
}

} // namespace
} // namespace zn
