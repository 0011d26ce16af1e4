// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The font the glyph picker shows its codes in: the points editor makes it
// the standard glyph font while it is open, the font chosen with Font...
// after that, and gives it back its earlier value when it closes.
extern std::string GlyphPickerFont;

// The glyph picker's grid: the byte codes from kGlyphFirstCode, kGlyphColumns
// to a row, each in a square cell of kGlyphCell pixels.
inline constexpr int kGlyphFirstCode = 32, kGlyphColumns = 16, kGlyphRows = 14, kGlyphCell = 28;

// The code under a point of the grid; 0 outside it.
int GlyphCodeAt(int x, int y);

} // namespace zn
