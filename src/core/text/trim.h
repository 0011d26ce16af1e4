// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zn {

// Blanks (the space character only: tabs and other white space stay) removed
// at both ends, at the start or at the end of a text.
std::string TrimBlanks(std::string_view text);
std::string TrimLeadingBlanks(std::string_view text);
std::string TrimTrailingBlanks(std::string_view text);
// Blanks and tabs removed at both ends (values of settings files and typed
// command lines).
std::string TrimBlanksAndTabs(std::string_view text);
// Blanks, tabs, carriage returns and line feeds removed at both ends (texts
// that may carry the line ends of a comment or a pasted caption).
std::string TrimWhiteSpace(std::string_view text);
// Any of `characters` removed at the end ("ab \t", " \t" -> "ab"): the
// padding of fixed fields (blanks and NULs) or of list lines (blanks and tabs).
std::string TrimTrailing(std::string_view text, std::string_view characters);
// The same for code points (core/text/utf8_text.h).
std::u32string TrimBlanks(std::u32string_view text);
std::u32string TrimLeadingBlanks(std::u32string_view text);

} // namespace zn
