// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/releasing_table.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/directions/zodiacal_releasing.h"
#include "core/basic/numeric.h"
#include "core/tables/vocabulary.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/tables/page_tables.h"

namespace zn {

namespace {

// Builds the page tables for a chart's zodiacal releasing periods: a title, a caption row and a
// body of sign and date columns. DrawZodiacalReleasingTable prepares the periods of the slot, has
// the header step create all three tables, then fills the body level by level from the shared
// ZodiacalReleasing state. The header step hands back the number of the body table, which the
// level columns need for their cells.
constexpr float kReleasingFontSize = 12;
constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kSelectedColour = 255;

// Catalogue numbers of the fonts in use. The glyph font is still 0 while the header is laid out,
// which reads no member but `regular`.
struct ReleasingFonts {
    std::int16_t regular = 0, bold = 0, glyph = 0;
};

// The title and caption rows; gives back the period table.
std::int16_t AddReleasingTableHeader(int slot, int chartsOnPage, const PageObject& object,
                                     const ReleasingFonts& fonts)
{
    const std::string title =
        ChartNumberedHeading("Zodiacal Releasing Periods", "", slot, 0, chartsOnPage, object);
    const std::int16_t head = AddPageTable(1);
    SetTableColumn(head, 1, 1.0f, 2, 1);

    // Columns count from 1, so entry 0 is a filler that no column uses.
    std::vector<float> captionWidths = {0, 20, 20, 24, 24};
    NormaliseColumnWidths(4, 1, captionWidths);
    const std::int16_t captions = AddPageTable(4);
    for (int c = 1; c <= 4; ++c)
        SetTableColumn(captions, I16(c), captionWidths.at(static_cast<std::size_t>(c)), 2, 1);

    // A glyph column and a date column per block; the dates of levels 3
    // and 4 carry a time and are wider. The catalogue gives the object four
    // blocks; with fewer, the levels beyond them have no columns.
    const int blocks = std::max<int>(object.HorzBlocks, 1);
    // Entry 0 is again unused. With four blocks the widths are 4, 16, 4, 16, 4, 20, 4, 20; the
    // pairs add up to 20, 20, 24 and 24, the caption widths above, so each caption spans its
    // block.
    std::vector<float> widths(static_cast<std::size_t>(2 * blocks + 1), 0);
    for (int b = 1; b <= blocks; ++b) {
        widths.at(2 * static_cast<std::size_t>(b) - 1) = 4;
        widths.at(2 * static_cast<std::size_t>(b)) = b >= 3 ? 20 : 16;
    }
    NormaliseColumnWidths(I16(2 * blocks), 1, widths);
    const std::int16_t periods = AddPageTable(I16(2 * blocks));
    for (int b = 1; b <= blocks; ++b) {
        SetTableColumn(periods, I16(2 * b - 1), widths.at(2 * static_cast<std::size_t>(b) - 1), 1,
                       0);
        SetTableColumn(periods, I16(2 * b), widths.at(2 * static_cast<std::size_t>(b)), 0, 1);
    }

    AddTableCell(head, 1, 1, title, fonts.regular, kBlack, false);
    SetTableRowStyle(1, 1);
    for (int c = 1; c <= 4; ++c)
        AddTableCell(captions, 2, I16(c), "Level " + std::to_string(c), fonts.regular, kBlack,
                     false);
    SetTableRowStyle(2, 1);
    return periods;
}

// Writes one level down its pair of columns, a row per period starting just under the captions.
// Level 3 uses columns 5 and 6. A level beyond the blocks is left out, since the body table has no
// columns for it.
void AddReleasingLevelColumn(int captionRow, std::int16_t periodTable, int level, int blocks,
                             const ReleasingFonts& fonts)
{
    if (level > blocks)
        return;
    const ZodiacalReleasingState& z = ZodiacalReleasing;
    // Levels and periods both count from 1, and `at` throws if a count runs past the stored
    // periods.
    for (int i = 1; i <= z.Count.at(static_cast<std::size_t>(level)); ++i) {
        const ReleasingPeriod& p =
            z.Periods.at(static_cast<std::size_t>(level)).at(static_cast<std::size_t>(i));
        const std::int16_t row = I16(captionRow + i);
        AddTableCell(periodTable, row, I16(2 * level - 1), TheGlyphSet->Sign(p.Sign), fonts.glyph,
                     SignColours.at(static_cast<std::size_t>(p.Sign)), false);
        // The flag asks for the time of day as well, for levels 3 and 4.
        std::string text = ReleasingDateText(p.StartJD, level > 2);
        if (p.LoosingOfBond)
            text += " (L)";
        const bool selected = i == z.Selected.at(static_cast<std::size_t>(level));
        AddTableCell(periodTable, row, I16(2 * level), text, selected ? fonts.bold : fonts.regular,
                     selected ? kSelectedColour : kBlack, !selected && level < 4);
    }
}

} // namespace

void DrawZodiacalReleasingTable(int slot, int chartsOnPage, const PageObject& object)
{
    if (slot < 1 || slot > kChartSlots)
        return;
    if (!TheFontManager)
        CreateFontManager();
    if (!TheGlyphSet)
        CreateGlyphSet();
    // This has to come before the level columns are written, because they read the counts, periods
    // and selection straight from the shared state.
    PrepareReleasingPeriods(slot);
    ReleasingFonts fonts;
    fonts.regular = TheFontManager->CatalogFont("", kReleasingFontSize, false, false);
    fonts.bold = TheFontManager->CatalogFont("", kReleasingFontSize, true, false);
    const std::int16_t periods = AddReleasingTableHeader(slot, chartsOnPage, object, fonts);
    fonts.glyph =
        TheFontManager->CatalogFont(TheFontManager->StdTTFont(), kReleasingFontSize, false, false);
    const int blocks = std::max<int>(object.HorzBlocks, 1);
    // The captions stand in row 2, so the first period of a level lands in row 3.
    for (int level = 1; level <= kReleasingLevels; ++level)
        AddReleasingLevelColumn(2, periods, level, blocks, fonts);
}

} // namespace zn
