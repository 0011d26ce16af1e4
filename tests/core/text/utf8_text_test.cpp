// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zn {
namespace {

TEST(Utf8Validity, WellFormedAndMalformedSequences)
{
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"M\xC3\xBCller", true},         // ü, two bytes
        {"\xE2\x82\xAC", true},          // €, three bytes
        {"\xF0\x9F\x8C\x99", true},      // a crescent moon, four bytes
        {"M\xFCller", false},            // Windows-1252 ü
        {"\xC3", false},                 // lead byte at the end
        {"\xE2\x82", false},             // a three-byte sequence cut short
        {"\xC3\x41", false},             // continuation byte missing
        {"\x80", false},                 // a stray continuation byte
        {"\xF8\x88\x80\x80\x80", false}, // five-byte forms are not UTF-8
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

} // namespace
} // namespace zn
