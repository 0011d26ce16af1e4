#pragma once

// Shared text routines: splitting lines into words or fields, replacing and
// filling placeholders, gendered choices, ordinals, name forms, widths and
// wrapping, and cleaning special characters.
//
// Texts are UTF-8; positions are 1-based and lengths count characters, not
// bytes. "Blank" means the space character only (tabs are not trimmed).
// Word and field arrays are addressed by subscript: words go to subscripts
// 1, 2, 3 ... of the vector (subscript 0 is left alone) and never past its
// last subscript; a vector with no subscript 1 throws
// VbError(SubscriptOutOfRange).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// Number of characters of a UTF-8 text.
std::size_t TextLength(std::string_view text);

// Case-insensitive comparison in dictionary order: letters compare without
// regard to case or accents first ("a" = "A", "é" sorts with "e", "æ" as
// "ae"), then accents decide; the result is < 0, 0 or > 0.
int CompareTextNoCase(std::string_view a, std::string_view b);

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
// The text up to its first NUL, trimmed.
std::string StripAtNull(std::string_view text);
std::int16_t LongestStringLength(std::span<const std::string> texts);
// destination[i] = source[i] for every subscript of the source; the
// destination grows when it is shorter.
void CopyStringArray(std::span<const std::string> source, std::vector<std::string>& destination);
// Appends text at subscript count + 1 (the vector is resized to end there)
// unless skipDuplicates is set and subscripts 0..count already hold it.
void AddUniqueString(std::string_view text, std::int16_t& count, std::vector<std::string>& texts,
                     bool skipDuplicates);
// 1-based character position of the last occurrence of search, 0 when absent.
std::int16_t FindLastOf(std::string_view text, std::string_view search);

// Windows-1252 letters 131, 138, 140, 154, 156, 159 become f, S, OE, s, oe, Y;
// a character outside Windows-1252 becomes '?'.
std::string SimplifyAnsiLetters(std::string_view text);
// Glyph text (bytes; codes 128 and above name glyphs, below are ASCII) with
// each glyph replaced by its plain text from glyphToText.
std::string GlyphsToPlainText(std::string_view glyphText,
                              const std::function<std::string(std::uint8_t)>& glyphToText);
// Windows-1252 codes 0-32 become blanks, 33-127 stay, 128 and above are
// dropped; trimmed.
std::string AsciiOnlyText(std::string_view text);
// True when the trimmed text holds only 0-9 (also for an empty text).
bool IsDigitsOnly(std::string_view text);

// Lines of at most width characters, broken at the last blank at or before
// the width, joined by CR LF. A word longer than the width is broken at the
// width.
std::string WrapTextLines(std::string_view text, std::int16_t width);
// Blanks in front up to width characters; a longer text is unchanged.
std::string PadTextLeft(std::string_view text, std::int16_t width);
// Exactly width characters: cut, or blanks appended.
std::string FixTextWidth(std::string_view text, std::int16_t width);

// Loose pattern of a place name's first three characters: lower-case vowels
// (and y) -> [aeiouy], c/k -> [ck], n/m -> [nm], j/g -> [jg], then "*":
// "Adelaide" -> "Ad[aeiouy]*".
std::string FuzzyNamePattern(std::string_view placeName);

} // namespace zn
