// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/text_cleaning.h"

#include <algorithm>

#include "core/text/trim.h"
#include "platform/codepage.h"

namespace zn {

std::string StripAtNull(std::string_view text)
{
    // Without a NUL, find gives npos and substr keeps the whole text.
    return TrimBlanks(text.substr(0, text.find('\0')));
}

std::string SimplifyAnsiLetters(std::string_view text)
{
    std::string out;
    for (char c : Utf8ToCp1252(text)) {
        // Where char is signed, byte 131 would be negative and miss its case without this cast.
        switch (static_cast<unsigned char>(c)) {
        case 131:
            out += 'f';
            break;
        case 138:
            out += 'S';
            break;
        case 140:
            out += "OE";
            break;
        case 154:
            out += 's';
            break;
        case 156:
            out += "oe";
            break;
        case 159:
            out += 'Y';
            break;
        default:
            out += c;
            break;
        }
    }
    // The loop worked on single code page bytes, so the result has to be turned back into UTF-8.
    return Cp1252ToUtf8(out);
}

std::string GlyphsToPlainText(std::string_view glyphText,
                              const std::function<std::string(std::uint8_t)>& glyphToText)
{
    std::string out;
    for (char c : glyphText) {
        // The unsigned value is needed for the test against 128 and as the code handed to
        // glyphToText.
        auto code = static_cast<std::uint8_t>(c);
        if (code >= 128)
            out += glyphToText(code);
        else
            out += c;
    }
    return out;
}

std::string AsciiOnlyText(std::string_view text)
{
    std::string out;
    for (char c : Utf8ToCp1252(text)) {
        auto code = static_cast<unsigned char>(c);
        if (code <= 32)
            out += ' ';
        else if (code <= 127)
            out += c;
    }
    // Trimming comes last because dropping characters and turning control codes into blanks can
    // leave new blanks at the ends.
    return TrimBlanks(out);
}

bool IsDigitsOnly(std::string_view text)
{
    // Only the outer blanks are forgiven: " 12 " passes, while "1 2", "-1" and "1.5" fail.
    const std::string t = TrimBlanks(text);
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace zn
