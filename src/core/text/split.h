// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// Word and field lists of text. Texts are UTF-8; "blank" means the space
// character only (tabs are not trimmed). Word and field arrays are addressed
// by subscript: words go to subscripts 1, 2, 3 ... of the vector (subscript 0
// is left alone) and never past its last subscript; a vector with no
// subscript 1 throws VbError(SubscriptOutOfRange).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// Splits the blank-trimmed text at any of the separator characters; runs of
// separators count as one; words lose their leading blanks. The first
// character always belongs to the first word. count is the number of words
// (an empty text gives 1 and an empty first word). When the last subscript is
// reached, the word being read goes there and the rest of the text is dropped.
void SplitWords(std::string_view text, std::vector<std::string>& words, std::int16_t& count,
                std::string_view separators);

// As SplitWords, and a part in double quotes is one word (separators
// included): with separators " ," the text a, "b c",d gives a / b c / d.
// A quote inside an unquoted word is an ordinary character.
void SplitQuotedWords(std::string_view text, std::vector<std::string>& words, std::int16_t& count,
                      std::string_view separators);

// Fields between delimiters, empty fields kept: "a||c" gives a / "" / c, "|a"
// gives "" / a; a delimiter at the very end adds no field ("a|b|" gives 2).
// An empty text gives count 0 and leaves the array alone. At the last
// subscript the field just taken is the last one.
void SplitAtDelimiter(std::string_view text, std::vector<std::string>& fields, std::int16_t& count,
                      char delimiter);

std::int16_t LongestStringLength(std::span<const std::string> texts);

// destination[i] = source[i] for every subscript of the source; the
// destination grows when it is shorter.
void CopyStringArray(std::span<const std::string> source, std::vector<std::string>& destination);

// Appends text at subscript count + 1 (the vector is resized to end there)
// unless skipDuplicates is set and subscripts 0..count already hold it.
void AddUniqueString(std::string_view text, std::int16_t& count, std::vector<std::string>& texts,
                     bool skipDuplicates);

} // namespace zn
