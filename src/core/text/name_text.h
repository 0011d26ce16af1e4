// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zn {

// The whole number (truncated) with its English suffix: 1st, 2nd, 3rd, 4th,
// 11th-20th, 21st, 111st; negative numbers take "th". The text form reads the
// number at the start of the text.
std::string OrdinalText(double number);
std::string OrdinalText(std::string_view text);

// "John Paul Smith" -> "Smith, John Paul"; a name without blank is returned
// trimmed.
std::string SurnameFirst(std::string_view name);

// The last blank-separated part, after cutting at a "-" that follows the first
// character ("Mary Smith - client" -> "Smith").
std::string SurnameOf(std::string_view name);

// Loose pattern of a place name's first three characters: lower-case vowels
// (and y) -> [aeiouy], c/k -> [ck], n/m -> [nm], j/g -> [jg], then "*":
// "Adelaide" -> "Ad[aeiouy]*".
std::string FuzzyNamePattern(std::string_view placeName);

} // namespace zn
