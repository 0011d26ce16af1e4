// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zn {

// Widths count characters of UTF-8 text, not bytes.
// Lines of at most width characters, broken at the last blank at or before
// the width, joined by CR LF. A word longer than the width is broken at the
// width.
std::string WrapTextLines(std::string_view text, std::int16_t width);

// Blanks in front up to width characters; a longer text is unchanged.
std::string PadTextLeft(std::string_view text, std::int16_t width);

// Exactly width characters: cut, or blanks appended.
std::string FixTextWidth(std::string_view text, std::int16_t width);

} // namespace zn
