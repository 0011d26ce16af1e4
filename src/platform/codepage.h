// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zn {

// Text in memory is UTF-8; the program's own files hold Windows-1252 bytes.
// These two functions are the only place the two meet (0x80-0x9F are the
// Windows-1252 letters and marks, not Latin-1 control codes).
//
// Cp1252ToUtf8: every byte maps; the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) pass through as U+0081 etc. so a round trip
// keeps them.
// Utf8ToCp1252: a character outside Windows-1252 becomes '?'; malformed UTF-8
// bytes become '?' one byte at a time.
std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view text);

// Number of Windows-1252 bytes a UTF-8 text takes in a file (one per character).
size_t Cp1252Length(std::string_view text);

} // namespace zn
