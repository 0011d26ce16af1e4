// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zn {

// The conversions behind the locale number helpers (locale_numbers.h), on
// UTF-8 text with the decimal mark the window shows handed in; the rules are
// those written there.

// Blanks as the toolkit counts them: tab to carriage return, U+0085 and the
// Unicode space, line and paragraph separators.
bool IsNumberBlank(char32_t c);

std::string ShownNumberText(std::string_view programText, std::string_view shownMark);
std::string ProgramNumberOf(std::string_view typed, std::string_view shownMark);
bool HasThousandsMarks(std::string_view typed, std::string_view shownMark);

// The same for several numbers between blanks, each word on its own.
std::string ShownNumberListText(std::string_view programText, std::string_view shownMark);
std::string ProgramNumberListOf(std::string_view typed, std::string_view shownMark);
bool ListHasThousandsMarks(std::string_view typed, std::string_view shownMark);

// The message for a number with thousands separators.
std::string ThousandsMarkMessage(std::string_view typed);

} // namespace zn
