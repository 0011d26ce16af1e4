// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/trim.h"

namespace zn {

namespace {

// Removes blanks from the ends of a text by finding the first and last characters to keep and
// cutting between them. The view templates serve both bytes and code points and copy nothing; the
// public functions copy the result into a string of its own. Searching bytes for a blank works in
// UTF-8 because the bytes of longer sequences are all 0x80 or above.
template <class View> View LeadingTrimmed(View text)
{
    const auto first = text.find_first_not_of(' ');
    return first == View::npos ? View() : text.substr(first);
}

template <class View> View TrailingTrimmed(View text)
{
    const auto last = text.find_last_not_of(' ');
    return last == View::npos ? View() : text.substr(0, last + 1);
}

std::string TrimAny(std::string_view text, std::string_view blanks)
{
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // At least one character is kept here, so the second search cannot fail; " a b " gives 3 - 1 +
    // 1 = 3 characters.
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

} // namespace

std::string TrimBlanks(std::string_view text)
{
    return std::string(TrailingTrimmed(LeadingTrimmed(text)));
}

std::string TrimLeadingBlanks(std::string_view text)
{
    return std::string(LeadingTrimmed(text));
}

std::string TrimTrailingBlanks(std::string_view text)
{
    return std::string(TrailingTrimmed(text));
}

std::string TrimTrailing(std::string_view text, std::string_view characters)
{
    const auto last = text.find_last_not_of(characters);
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string TrimBlanksAndTabs(std::string_view text)
{
    return TrimAny(text, " \t");
}

std::string TrimWhiteSpace(std::string_view text)
{
    return TrimAny(text, " \t\r\n");
}

std::u32string TrimBlanks(std::u32string_view text)
{
    return std::u32string(TrailingTrimmed(LeadingTrimmed(text)));
}

std::u32string TrimLeadingBlanks(std::u32string_view text)
{
    return std::u32string(LeadingTrimmed(text));
}

} // namespace zn
