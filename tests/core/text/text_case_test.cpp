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

} // namespace
} // namespace zn
