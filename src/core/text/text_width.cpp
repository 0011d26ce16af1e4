// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/text_width.h"

#include <algorithm>

#include "core/text/trim.h"
#include "core/text/utf8_text.h"

namespace zn {

// Wraps, pads and cuts text counted in code points instead of bytes. Wrapping takes one line at a
// time off the front of the decoded text until the remainder fits. A width below 1 counts as 1,
// because a zero width could leave the remainder unchanged for ever.
std::string WrapTextLines(std::string_view text, std::int16_t width)
{
    const size_t w = static_cast<size_t>(std::max<int>(width, 1));
    std::u32string rest = TrimBlanks(DecodeUtf8(text));
    std::string out;
    while (rest.size() > w) {
        size_t blank = rest.rfind(U' ', w - 1);
        std::u32string line;
        if (blank != std::u32string::npos) {
            line = TrimBlanks(rest.substr(0, blank));
            rest = rest.substr(blank + 1);
        } else {
            line = rest.substr(0, w);
            rest = rest.substr(w);
        }
        rest = TrimLeadingBlanks(rest);
        out += EncodeUtf8(line) + "\r\n";
    }
    return out + EncodeUtf8(TrimBlanks(rest));
}

std::string PadTextLeft(std::string_view text, std::int16_t width)
{
    size_t length = TextLength(text);
    // A negative width must leave here, before the cast turns it into a huge size.
    if (width <= 0 || length >= static_cast<size_t>(width))
        return std::string(text);
    return std::string(static_cast<size_t>(width) - length, ' ') + std::string(text);
}

std::string FixTextWidth(std::string_view text, std::int16_t width)
{
    const size_t w = static_cast<size_t>(std::max<int>(width, 0));
    std::u32string t = DecodeUtf8(text);
    // Resizing code points rather than bytes never splits a character.
    t.resize(w, U' ');
    return EncodeUtf8(t);
}

} // namespace zn
