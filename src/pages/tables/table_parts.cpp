// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/table_parts.h"

#include <algorithm>
#include <cmath>

#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/tables/colour_files.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_class.h"
#include "pages/tables/page_tables.h"

namespace zn {

// Helpers shared by the table routines for fonts, point colours and glyphs, block layout and slot
// checks. CatalogTableFonts creates the font manager and glyph set when they are missing, so
// calling it first lets PointGlyph use the glyph set without a test. The layout helpers only read
// the object they are given.
TableFonts CatalogTableFonts()
{
    if (!TheFontManager)
        CreateFontManager();
    if (!TheGlyphSet)
        CreateGlyphSet();
    TableFonts f;
    f.text = TheFontManager->CatalogFont("", kTableFontSize, false, false);
    f.glyph =
        TheFontManager->CatalogFont(TheFontManager->StdTTFont(), kTableFontSize, false, false);
    f.boldGlyph =
        TheFontManager->CatalogFont(TheFontManager->StdTTFont(), kTableFontSize, true, false);
    return f;
}

std::int32_t PointColour(int point)
{
    return point >= 0 && point <= 100 ? PointColours[At(point)] : 0;
}

std::string PointGlyph(int point)
{
    return TheGlyphSet->Point(I16(point));
}

std::int16_t BlocksOf(const PageObject& object)
{
    return std::max<std::int16_t>(1, object.HorzBlocks);
}

int RowsPerBlock(int lines, int blocks)
{
    // Rounds up: 10 lines in 2 blocks give floor(4.99) + 1 = 5, 11 give floor(5.49) + 1 = 6, and 0
    // lines give 0. blocks must not be 0, which BlocksOf ensures.
    return static_cast<int>(std::floor(static_cast<double>(lines) / blocks - 0.01)) + 1;
}

int ObjectTypeOf(const PageObject& object)
{
    const PageObjectClassPtr& kind = object.POClass();
    return kind ? kind->ObjectType : 0;
}

std::int16_t HeadingTable(std::int16_t separator)
{
    const std::int16_t table = AddPageTable(1);
    SetTableColumn(table, 1, 1.0f, 2, separator);
    return table;
}

bool ValidChartSlot(int slot)
{
    return slot >= 1 && slot <= kChartSlots;
}

} // namespace zn
