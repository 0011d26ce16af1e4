// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/case_names.h"

namespace zn {
namespace {

// Checks conversion between Windows-1252 bytes and UTF-8. Each table row holds one text in both
// encodings and is converted both ways, so a row must be reversible. Lossy input, which yields
// question marks, is tested apart from the table, as is a round trip over all 256 byte values.
struct CodepageCase {
    const char* name;
    std::string cp1252;
    std::string utf8;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name instead of
// dumping its bytes.
void PrintTo(const CodepageCase& c, std::ostream* os)
{
    *os << c.name;
}

class CodepageTable : public ::testing::TestWithParam<CodepageCase> {};

TEST_P(CodepageTable, ConvertsBothWays)
{
    const CodepageCase& c = GetParam();
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, CodepageTable,
    ::testing::Values(CodepageCase{"Ascii", "Zurich 8E32", "Zurich 8E32"},
                      CodepageCase{"DegreeSign", "15\xB0", "15\u00B0"},
                      CodepageCase{"LatinOne", "Z\xFCrich M\xE1laga", "Z\u00FCrich M\u00E1laga"},
                      // 0x80-0x9F are Windows-1252 letters, not Latin-1 control codes.
                      CodepageCase{"Euro", "\x80", "\u20AC"},
                      CodepageCase{"CurlyQuotes", "\x93x\x94", "\u201Cx\u201D"},
                      CodepageCase{"SCaron", "\x8A\x9A\x9F", "\u0160\u0161\u0178"},
                      CodepageCase{"UndefinedBytesSurvive", "\x81\x8D\x8F\x90\x9D",
                                   "\u0081\u008D\u008F\u0090\u009D"}),
    test::NameOfCase{});

TEST(Codepage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ToCp1252("\u263F Mercury"), "? Mercury");
    EXPECT_EQ(Utf8ToCp1252("\xC3"), "?"); // cut sequence
    // The literal is split because b is a hex digit and would be read as part of the \xFF escape.
    EXPECT_EQ(Utf8ToCp1252("a\xFF"
                           "b"),
              "a?b"); // not UTF-8 at all
    // The accented letter takes two bytes in UTF-8 but one in the code page, so 7 bytes give 6.
    EXPECT_EQ(Cp1252Length("M\u00E1laga"), 6u);
}

TEST(Codepage, EveryByteRoundTrips)
{
    std::string all;
    // An int counter can reach 256 and end the loop; an 8-bit one would wrap first.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

} // namespace
} // namespace zn
