// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/interpretations/rtf_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/text/text_replace.h"
#include "platform/codepage.h"

namespace zn {

namespace {

// The code point of the UTF-8 sequence at i (advancing i); a broken
// sequence gives its lead byte as a character.
char32_t NextCodePoint(std::string_view s, std::size_t& i)
{
    // The byte is read as unsigned because a plain char may be negative, which would make every
    // lead byte fail these comparisons. The lead byte alone tells how many bytes follow: 0xC3
    // gives 1, 0xE2 gives 2, 0xF0 gives 3.
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (i + static_cast<std::size_t>(extra) >= s.size())
        extra = 0;
    // The mask keeps the payload bits of the lead byte, and each following byte adds six more. For
    // C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 with 0x29 gives 0xE9.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Only the text is raised to capitals, so the tag must be passed in capitals. The letters are
// shifted by hand, which keeps the match independent of the locale.
bool ContainsAt(std::string_view text, std::size_t at, std::string_view tag)
{
    if (at + tag.size() > text.size())
        return false;
    for (std::size_t k = 0; k < tag.size(); ++k) {
        const char a = text[at + k];
        const char b = tag[k];
        if ((a >= 'a' && a <= 'z' ? a - 32 : a) != b)
            return false;
    }
    return true;
}

// Replaces both tags of a pair, in any letter case, when the opening tag is
// there in capitals. A closing tag with no group open is dropped and groups
// left open are closed at the end, so a text with a stray tag cannot
// unbalance the document.
void ConvertPair(std::string& text, std::string_view on, std::string_view off,
                 std::string_view group, bool rtf)
{
    // A text whose opening tags are all in small letters stays as it is, closing tags included.
    if (text.find(on) == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    int open = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (ContainsAt(text, i, on)) {
            out += rtf ? group : "";
            ++open;
            i += on.size();
        } else if (ContainsAt(text, i, off)) {
            if (rtf && open > 0)
                out += "}";
            // Stopping at 0 keeps a stray closing tag from cancelling a later opening one:
            // "<BOLDOFF>a<BOLDON>b" becomes "a{\b b}".
            open = std::max(open - 1, 0);
            i += off.size();
        } else {
            out += text[i++];
        }
    }
    if (rtf)
        out.append(static_cast<std::size_t>(open), '}');
    text = std::move(out);
}

} // namespace

std::string RtfEscape(std::string_view text, bool rtf)
{
    if (!rtf)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
            ++i;
            continue;
        }
        // ASCII passes unchanged, so the emphasis tags and CR LF survive escaping and can still be
        // found by the later conversion steps.
        if (static_cast<unsigned char>(c) < 0x80) {
            out += c;
            ++i;
            continue;
        }
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(text, i);
        const std::string single = Utf8ToCp1252(text.substr(start, i - start));
        char buf[16];
        if (single.size() == 1 && static_cast<unsigned char>(single[0]) >= 0x80 &&
            Cp1252ToUtf8(single) == text.substr(start, i - start)) {
            std::snprintf(buf, sizeof buf, "\\'%02x", static_cast<unsigned char>(single[0]));
        } else {
            // RTF's \u takes a signed 16-bit value; '?' stands in for readers without it.
            const long value = cp > 0xFFFF ? '?' : static_cast<long>(static_cast<std::int16_t>(cp));
            // Code points from 0x8000 up come out negative: U+FB01 is 64257, written as 64257 -
            // 65536 = -1279.
            std::snprintf(buf, sizeof buf, "\\u%ld?", value);
        }
        out += buf;
    }
    return out;
}

std::string RtfBold(std::string_view markup, bool rtf)
{
    // The blank ends the control word and is not printed. The markup goes in as it is, so plain
    // text must have been escaped before.
    return rtf ? "{\\b " + std::string(markup) + "}" : std::string(markup);
}

std::string RtfItalic(std::string_view markup, bool rtf)
{
    return rtf ? "{\\i " + std::string(markup) + "}" : std::string(markup);
}

std::string RtfUnderline(std::string_view markup, bool rtf)
{
    return rtf ? "{\\ul " + std::string(markup) + "}" : std::string(markup);
}

std::string RtfPlainParagraph(bool rtf)
{
    return rtf ? "\\pard " : "";
}

std::string RtfCentredParagraph(bool rtf)
{
    // Centring lasts until the next \pard, so RtfPlainParagraph has to follow when the centred
    // part ends.
    return rtf ? "\\pard\\qc " : "";
}

std::string RtfLineBreak(bool rtf)
{
    return rtf ? "\r\n\\par " : "\r\n";
}

std::string RtfDocumentEnd(bool rtf)
{
    // The brace closes the group that RtfDocumentHeader opens, so the two calls belong together.
    return rtf ? "\r\n\\par }" : "";
}

std::string RtfDocumentHeader(int pointSize, bool rtf, int paperWidth, int paperHeight)
{
    if (!rtf)
        return {};
    // \fs counts half points, hence the doubling: 12 points are written as \fs24.
    return "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\froman Times New Roman;}"
           "{\\f1\\fswiss\\fprq2 Univers;}}\r\n\\paperw" +
           std::to_string(paperWidth) + "\\paperh" + std::to_string(paperHeight) +
           "\r\n\\pard\\plain\\f0\\fs" + std::to_string(pointSize * 2) + " ";
}

void RtfConvertLineBreaks(std::string& text, bool rtf)
{
    if (!rtf || text.find("\r\n") == std::string::npos)
        return;
    // The replacement itself contains CR LF, so a second run over the same text would add another
    // \par to each break.
    text = ReplaceAll("\r\n", RtfLineBreak(true), text);
}

void ConvertFormatTags(std::string& text, bool rtf)
{
    ConvertPair(text, "<ITALICON>", "<ITALICOFF>", "{\\i ", rtf);
    ConvertPair(text, "<BOLDON>", "<BOLDOFF>", "{\\b ", rtf);
    ConvertPair(text, "<UNDERLINEON>", "<UNDERLINEOFF>", "{\\ul ", rtf);
}

std::string ReportFileExtension(bool rtf)
{
    return rtf ? ".rtf" : ".txt";
}

std::string RtfInterpText(std::string_view text, bool rtf)
{
    // Escaping must come first, since it would otherwise escape the braces and backslashes that
    // the next two steps write.
    std::string out = RtfEscape(text, rtf);
    ConvertFormatTags(out, rtf);
    RtfConvertLineBreaks(out, rtf);
    return out;
}

} // namespace zn
