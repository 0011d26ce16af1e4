// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/text_cleaning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/name_text.h"

namespace zn {
namespace {

TEST(TextCleaning, SpecialCharacters)
{
    EXPECT_EQ(SimplifyAnsiLetters("Œuvre ƒ Š š œ Ÿ é"), "OEuvre f S s oe Y é");
    EXPECT_EQ(SimplifyAnsiLetters("日x"), "?x");
    // The literal is split because \x01c would be read as one hex escape, c being a hex digit.
    EXPECT_EQ(AsciiOnlyText(" a\tb é\x01"
                            "c~ "),
              "a b  c~");
    EXPECT_EQ(GlyphsToPlainText("\x80 and \xDC",
                                [](std::uint8_t code) { return "<" + std::to_string(code) + ">"; }),
              "<128> and <220>");
    // Empty text passes and outer blanks are ignored, but a sign or a decimal point fails.
    EXPECT_TRUE(IsDigitsOnly(""));
    EXPECT_TRUE(IsDigitsOnly(" 123 "));
    EXPECT_FALSE(IsDigitsOnly("12a"));
    EXPECT_FALSE(IsDigitsOnly("1.5"));
    EXPECT_FALSE(IsDigitsOnly("-1"));
    // Three letters at most enter the pattern. A leading capital stays literal, while lower-case
    // letters may widen to a class.
    EXPECT_EQ(FuzzyNamePattern("Adelaide"), "Ad[aeiouy]*");
    EXPECT_EQ(FuzzyNamePattern("Kendal"), "K[aeiouy][nm]*");
    EXPECT_EQ(FuzzyNamePattern("Ag"), "A[jg]*");
    EXPECT_EQ(FuzzyNamePattern("ock"), "[aeiouy][ck][ck]*");
    EXPECT_EQ(FuzzyNamePattern(""), "*");
}

} // namespace
} // namespace zn
