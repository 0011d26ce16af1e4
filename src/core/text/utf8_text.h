// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zn {

// UTF-8 text and its code points. A byte that is not part of valid UTF-8
// becomes U+DC00 + byte and is written back as that byte, so no text is
// altered by a round trip.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
// The code point at text[i], advancing i past it.
char32_t DecodeUtf8At(std::string_view text, std::size_t& i);

// Whether the bytes are well-formed UTF-8 (lead bytes of up to four bytes,
// each followed by its continuation bytes); empty text is.
bool IsValidUtf8(std::string_view bytes);

// Number of characters of a UTF-8 text.
std::size_t TextLength(std::string_view text);

} // namespace zn
