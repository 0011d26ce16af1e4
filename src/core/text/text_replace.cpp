// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/text_replace.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/text/utf8_text.h"

namespace zn {

std::string ReplaceAll(std::string_view search, std::string_view replacement, std::string_view text)
{
    // An empty search would be found at pos each time without moving it, and the loop would not
    // end.
    if (search.empty())
        return std::string(text);
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t found = text.find(search, pos);
        if (found == std::string_view::npos)
            break;
        out.append(text.substr(pos, found - pos));
        out.append(replacement);
        // Continues behind the match in the source text, so the replacement is never searched.
        pos = found + search.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string FillTextPlaceholders(std::string_view text, std::span<const std::string> values)
{
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        // A bestEnd of 0 means that no placeholder starts at i.
        size_t bestEnd = 0;
        size_t bestValue = 0;
        // The first digit must be 1 to 9, so "%0" stays as typed.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            size_t k = 0;
            // Takes the longest number that still names a value. With three values "%12" gives the
            // first value and then "2"; "%7" names none and is copied. Stopping at the first
            // number too large also keeps k from overflowing.
            for (size_t j = i + 1; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
                k = k * 10 + static_cast<size_t>(text[j] - '0');
                if (k > values.size())
                    break;
                bestEnd = j + 1;
                bestValue = k;
            }
        }
        if (bestEnd != 0) {
            out += values[bestValue - 1];
            i = bestEnd;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Lets callers list the values in braces. The span only views the list, which outlives the call.
std::string FillTextPlaceholders(std::string_view text, std::initializer_list<std::string> values)
{
    return FillTextPlaceholders(text, std::span<const std::string>(values.begin(), values.size()));
}

std::string ResolveBracketChoices(std::string_view text, std::uint8_t first, std::uint8_t second)
{
    std::string s(text);
    size_t pos = 0;
    for (;;) {
        size_t open = s.find('[', pos);
        size_t close = s.find(']', pos);
        // A ']' ahead of the next '[' also ends the work, and the rest of the text stays as it is.
        if (open == std::string::npos || close == std::string::npos || open > close)
            break;
        std::vector<std::string> parts;
        std::string_view inner = std::string_view(s).substr(open + 1, close - open - 1);
        for (size_t start = 0;;) {
            size_t slash = inner.find('/', start);
            parts.emplace_back(
                inner.substr(start, slash == std::string_view::npos ? slash : slash - start));
            if (slash == std::string_view::npos)
                break;
            start = slash + 1;
        }
        if (parts.size() >= 3) {
            // With first = 1, "[he/she/1]" gives she; with first = 0 it gives he.
            std::uint8_t flag = parts[2] == "1" ? first : second;
            const std::string& chosen = flag == 1 ? parts[1] : parts[0];
            std::string bracket = s.substr(open, close - open + 1);
            // Replaces every identical bracket at once. pos stays put, so the search goes on from
            // the same place in the changed text.
            s = ReplaceAll(bracket, chosen, s);
        } else {
            // A bracket left in place must be stepped over, or the next round would find it again.
            pos = close + 1;
        }
    }
    return s;
}

std::int16_t FindLastOf(std::string_view text, std::string_view search)
{
    if (search.empty())
        return 0;
    // Decoding both texts makes the result a character position, not a byte offset.
    std::u32string t = DecodeUtf8(text);
    size_t found = t.rfind(DecodeUtf8(search));
    if (found == std::u32string::npos)
        return 0;
    // The + 1 turns the zero-based index into a position: "bc" in "abcabc" is found at 4 and gives
    // 5. Positions above 32767 are reported as 32767.
    return static_cast<std::int16_t>(
        std::min<size_t>(found + 1, std::numeric_limits<std::int16_t>::max()));
}

} // namespace zn
