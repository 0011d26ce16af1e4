// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/toolkit_text.h"

#include "core/text/utf8_text.h"
#include "ui/common/number_marks.h"

namespace zn {

// Strips and collapses blanks on whole code points: the UTF-8 text is decoded, scanned and encoded
// again, so a blank of several bytes is judged as one character.
std::string ToolkitTrimmed(std::string_view text)
{
    const std::u32string points = DecodeUtf8(text);
    std::size_t first = 0;
    std::size_t last = points.size();
    while (first < last && IsNumberBlank(points[first]))
        ++first;
    // For a text of blanks alone first has already reached last, and the result is empty.
    while (last > first && IsNumberBlank(points[last - 1]))
        --last;
    return EncodeUtf8(std::u32string_view(points).substr(first, last - first));
}

std::string ToolkitSimplified(std::string_view text)
{
    std::u32string simplified;
    bool blankBefore = false;
    for (const char32_t c : DecodeUtf8(text)) {
        if (IsNumberBlank(c)) {
            blankBefore = true;
            continue;
        }
        // A space is written only once a further character follows, which drops blanks at both
        // ends: "  a   b " becomes "a b".
        if (blankBefore && !simplified.empty())
            simplified += U' ';
        blankBefore = false;
        simplified += c;
    }
    return EncodeUtf8(simplified);
}

} // namespace zn
