// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace zn {

// Every occurrence of search (case-sensitive) replaced, scanning left to
// right; replaced text is not scanned again ("aaa", aa -> b gives "ba"). An
// empty search leaves the text unchanged.
std::string ReplaceAll(std::string_view search, std::string_view replacement,
                       std::string_view text);

// "%1", "%2" ... replaced by the values in one left-to-right pass; with ten or
// more values "%10" means the tenth value, not the first followed by "0".
std::string FillTextPlaceholders(std::string_view text, std::span<const std::string> values);

std::string FillTextPlaceholders(std::string_view text, std::initializer_list<std::string> values);

// Resolves each [a/b/k] choice of interpretation texts: k = "1" consults the
// first flag, anything else the second; a flag of 1 picks b, any other value
// a. Brackets without three parts stay ([x/y]); a fourth part is ignored.
std::string ResolveBracketChoices(std::string_view text, std::uint8_t first, std::uint8_t second);

// 1-based character position of the last occurrence of search, 0 when absent.
std::int16_t FindLastOf(std::string_view text, std::string_view search);

} // namespace zn
