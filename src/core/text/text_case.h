// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zn {

// The letters A-Z and a-z in the other case; every other byte, UTF-8
// sequences included, stays as it is. For names the program spells in a fixed
// way (file names, extensions, command words, codes); the case rules of typed
// Windows-1252 text are UpperCp1252 (core/text/entry_text.h).
std::string LowerCaseAscii(std::string_view text);
std::string UpperCaseAscii(std::string_view text);
// Equal, or `text` begins with `prefix`, when A-Z and a-z are taken as the
// same letter in either case.
bool SameTextAscii(std::string_view a, std::string_view b);
bool StartsWithAscii(std::string_view text, std::string_view prefix);

} // namespace zn
