// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

class PageObject;

// Small pieces the table objects share.

// The nominal size of the tables' texts and glyphs.
inline constexpr float kTableFontSize = 9;
// The work slot that holds a copy of a chart turned into another zodiac.
inline constexpr int kZodiacWorkSlot = 109;

// The text, glyph and bold glyph fonts at the tables' size, catalogued; the
// font manager and the glyph set are created first when missing.
struct TableFonts {
    std::int16_t text = 0, glyph = 0, boldGlyph = 0;
};
TableFonts CatalogTableFonts();

// The colour of point 0..100 from the colour file; 0 outside.
std::int32_t PointColour(int point);
// The glyph of a point from TheGlyphSet, which must exist.
std::string PointGlyph(int point);

// The object's number of blocks side by side: at least 1.
std::int16_t BlocksOf(const PageObject& object);
// The rows of each block when `lines` rows share `blocks` blocks.
int RowsPerBlock(int lines, int blocks);
// The object's kind number from its class; 0 without a class.
int ObjectTypeOf(const PageObject& object);
// A one-column table for a heading, centred, with the separator below.
std::int16_t HeadingTable(std::int16_t separator);
// A slot of the calculated chart list: 1..kChartSlots.
bool ValidChartSlot(int slot);

} // namespace zn
