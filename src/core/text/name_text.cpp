// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/name_text.h"

#include <cmath>

#include "core/basic/vb.h"
#include "core/text/trim.h"
#include "core/text/utf8_text.h"

namespace zn {

// Turns numbers and person or place names into display and search text; the functions share no
// state. The text form of the ordinal reads its number with Val, takes 0 when that throws VbError,
// and passes it to the numeric form. That form truncates toward zero and falls back to 0 for
// infinities, NaN and magnitudes from 9e18, which would not convert to a 64-bit integer.
std::string OrdinalText(double number)
{
    double whole = Fix(number);
    long long n =
        std::isfinite(whole) && std::fabs(whole) < 9e18 ? static_cast<long long>(whole) : 0;
    const char* suffix = "th";
    if (n >= 0 && !(n >= 11 && n <= 20)) {
        switch (n % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return std::to_string(n) + suffix;
}

std::string OrdinalText(std::string_view text)
{
    double value = 0.0;
    try {
        value = Val(text);
    } catch (const VbError&) {
        value = 0.0;
    }
    return OrdinalText(value);
}

std::string SurnameFirst(std::string_view name)
{
    const std::string t = TrimBlanks(name);
    // The trimmed name cannot end in a blank, so the part after the last one is not empty.
    size_t blank = t.rfind(' ');
    if (blank == std::string::npos)
        return t;
    return t.substr(blank + 1) + ", " + t.substr(0, blank);
}

std::string SurnameOf(std::string_view name)
{
    std::string t = TrimBlanks(name);
    // The search starts at 1, so a leading "-" does not cut the name to nothing. A hyphenated name
    // is cut too: "Ann Lee-Jones" gives "Lee".
    size_t dash = t.find('-', 1);
    if (dash != std::string::npos)
        t = TrimTrailingBlanks(t.substr(0, dash));
    size_t blank = t.rfind(' ');
    return blank == std::string::npos ? t : t.substr(blank + 1);
}

std::string FuzzyNamePattern(std::string_view placeName)
{
    // Decoded first so that the limit of three counts characters, not bytes: an accented letter
    // takes one place and is written back whole. An empty name gives "*".
    std::u32string name = DecodeUtf8(placeName);
    std::string out;
    for (size_t i = 0; i < name.size() && i < 3; ++i) {
        switch (name[i]) {
        case U'a':
        case U'e':
        case U'i':
        case U'o':
        case U'u':
        case U'y':
            out += "[aeiouy]";
            break;
        case U'c':
        case U'k':
            out += "[ck]";
            break;
        case U'n':
        case U'm':
            out += "[nm]";
            break;
        case U'j':
        case U'g':
            out += "[jg]";
            break;
        default:
            out += EncodeUtf8(name.substr(i, 1));
            break;
        }
    }
    return out + "*";
}

} // namespace zn
