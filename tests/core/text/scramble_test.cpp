// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/scramble.h"

#include <gtest/gtest.h>

#include <string>

namespace zn {
namespace {

TEST(Scramble, EveryKeyRoundTripsAndHidesTheText)
{
    const std::string plain = "https://www.example.org/update?v=1&x=\"q\" \\ ~";
    for (int key = 0; key < 256; ++key) {
        SCOPED_TRACE(key);
        const std::string hidden = ScrambleText(plain, static_cast<std::uint8_t>(key));
        EXPECT_EQ(hidden.size(), plain.size());
        EXPECT_EQ(hidden.find("example"), std::string::npos);
        EXPECT_EQ(UnscrambleText(hidden, static_cast<std::uint8_t>(key)), plain);
    }
}

TEST(Scramble, CharacterByCharacterAndOnlyPrintableAscii)
{
    // Each character depends on itself alone: a prefix scrambles to a prefix.
    EXPECT_EQ(ScrambleText("abc", 9).substr(0, 2), ScrambleText("ab", 9));
    EXPECT_EQ(UnscrambleText("", 3), "");
    // Control characters and UTF-8 bytes pass unchanged, so lengths hold.
    const std::string hidden = ScrambleText("\t\xC3\xA9\n", 200);
    EXPECT_EQ(hidden, "\t\xC3\xA9\n");
    EXPECT_NE(ScrambleText("a", 1), ScrambleText("a", 2));
}

} // namespace
} // namespace zn
