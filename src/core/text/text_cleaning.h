// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zn {

// The text up to its first NUL, trimmed.
std::string StripAtNull(std::string_view text);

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

} // namespace zn
