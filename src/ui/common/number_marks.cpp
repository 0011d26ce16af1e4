// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/number_marks.h"

#include <cstddef>
#include <vector>

#include "core/text/utf8_text.h"

namespace zn {

namespace {

// The parts of a text that holds one plain number: [first, last) without the
// blanks around it, the positions of its decimal marks in the mantissa, and
// whether the whole text is such a number at all. Positions are byte
// offsets; every mark is one character.
struct NumberTextParts {
    bool number = false;
    std::size_t first = 0, last = 0;
    std::vector<std::size_t> marks;
    std::vector<std::size_t> markEnds;
};

bool IsAsciiDigitChar(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// The code point at `i` without moving on.
char32_t CodePointAt(std::string_view text, std::size_t i)
{
    return DecodeUtf8At(text, i);
}

// The start of the code point that ends at `end`.
std::size_t CodePointBefore(std::string_view text, std::size_t end)
{
    std::size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && end - start < 4)
        --start;
    std::size_t next = start;
    DecodeUtf8At(text, next);
    // A broken sequence reads as its last byte alone.
    return next == end ? start : end - 1;
}

// [first, last) of the text without the blanks at either end.
void TrimNumberBlanks(std::string_view text, std::size_t& first, std::size_t& last)
{
    first = 0;
    last = text.size();
    while (first < last) {
        std::size_t next = first;
        if (!IsNumberBlank(DecodeUtf8At(text, next)))
            break;
        first = next;
    }
    while (last > first) {
        const std::size_t start = CodePointBefore(text, last);
        if (!IsNumberBlank(CodePointAt(text, start)))
            break;
        last = start;
    }
}

NumberTextParts SplitNumberText(std::string_view text, const std::u32string& marks)
{
    NumberTextParts parts;
    TrimNumberBlanks(text, parts.first, parts.last);
    std::size_t i = parts.first;
    const std::size_t end = parts.last;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        ++i;
    int digits = 0;
    while (i < end) {
        std::size_t next = i;
        const char32_t c = DecodeUtf8At(text, next);
        if (IsAsciiDigitChar(c)) {
            ++digits;
        } else if (marks.find(c) != std::u32string::npos) {
            parts.marks.push_back(i);
            parts.markEnds.push_back(next);
        } else {
            break;
        }
        i = next;
    }
    if (digits == 0)
        return parts;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponent = i;
        while (i < end && IsAsciiDigitChar(static_cast<unsigned char>(text[i])))
            ++i;
        if (i == exponent)
            return parts;
    }
    parts.number = i == end;
    return parts;
}

// The marks a typed number may use: '.', ',' and the shown one, when it is
// a single character.
std::u32string TypedNumberMarks(std::string_view shownMark)
{
    std::u32string marks = U".,";
    const std::u32string own = DecodeUtf8(shownMark);
    if (own.size() == 1 && own[0] < 0x10000 && marks.find(own[0]) == std::u32string::npos)
        marks += own;
    return marks;
}

// Applies a conversion of one word to each run of non-blank characters.
template <class Convert> std::string EachNumberTextWord(std::string_view text, Convert convert)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t next = i;
        const bool blank = IsNumberBlank(DecodeUtf8At(text, next));
        std::size_t end = i;
        while (end < text.size()) {
            std::size_t after = end;
            if (IsNumberBlank(DecodeUtf8At(text, after)) != blank)
                break;
            end = after;
        }
        const std::string_view run = text.substr(i, end - i);
        out += blank ? std::string(run) : convert(run);
        i = end;
    }
    return out;
}

} // namespace

bool IsNumberBlank(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string ShownNumberText(std::string_view programText, std::string_view shownMark)
{
    std::string text(programText);
    const NumberTextParts parts = SplitNumberText(text, U".");
    if (!parts.number || parts.marks.size() != 1)
        return text;
    text.replace(parts.marks.front(), 1, shownMark);
    return text;
}

std::string ProgramNumberOf(std::string_view typed, std::string_view shownMark)
{
    const NumberTextParts parts = SplitNumberText(typed, TypedNumberMarks(shownMark));
    if (!parts.number || parts.marks.size() > 1)
        return std::string(typed);
    std::string number(typed.substr(parts.first, parts.last - parts.first));
    if (!parts.marks.empty())
        number.replace(parts.marks.front() - parts.first,
                       parts.markEnds.front() - parts.marks.front(), ".");
    return number;
}

bool HasThousandsMarks(std::string_view typed, std::string_view shownMark)
{
    const NumberTextParts parts = SplitNumberText(typed, TypedNumberMarks(shownMark));
    return parts.number && parts.marks.size() > 1;
}

std::string ShownNumberListText(std::string_view programText, std::string_view shownMark)
{
    return EachNumberTextWord(programText, [shownMark](std::string_view word) {
        return ShownNumberText(word, shownMark);
    });
}

std::string ProgramNumberListOf(std::string_view typed, std::string_view shownMark)
{
    return EachNumberTextWord(
        typed, [shownMark](std::string_view word) { return ProgramNumberOf(word, shownMark); });
}

bool ListHasThousandsMarks(std::string_view typed, std::string_view shownMark)
{
    bool found = false;
    EachNumberTextWord(typed, [&found, shownMark](std::string_view word) {
        found = found || HasThousandsMarks(word, shownMark);
        return std::string(word);
    });
    return found;
}

std::string ThousandsMarkMessage(std::string_view typed)
{
    std::size_t first = 0, last = 0;
    TrimNumberBlanks(typed, first, last);
    return "\"" + std::string(typed.substr(first, last - first)) +
           "\" is not a number that can be read: type it without thousands separators, with "
           "at most one decimal mark (\",\" or \".\").";
}

} // namespace zn
