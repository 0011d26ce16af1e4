// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/text_width.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zn {
namespace {

TEST(TextForms, WrapTextLines)
{
    struct Case {
        const char* text;
        std::int16_t width;
        const char* expected;
    };
    // At width 3, "a b" is broken after the a although it would fill the line exactly, while the
    // single word "abc" stays whole. The blanks at a break are dropped, as are those at both ends.
    const Case cases[] = {
        {"the quick brown fox", 10, "the quick\r\nbrown fox"},
        {"a b cc dd", 3, "a\r\nb\r\ncc\r\ndd"},
        {"abc def", 3, "abc\r\ndef"},
        {"abcdefgh", 3, "abc\r\ndef\r\ngh"},
        {"a    bbbbbb", 3, "a\r\nbbb\r\nbbb"},
        {"  short  ", 10, "short"},
        {"", 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapTextLines(c.text, c.width), c.expected) << c.text;
}

} // namespace
} // namespace zn
