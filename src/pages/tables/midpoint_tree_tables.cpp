// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/midpoint_tree_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/settings/report_settings.h"
#include "core/tables/colour_files.h"
#include "core/text/trim.h"
#include "core/values/zodiac_text.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/tables/object_points.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/report_values.h"
#include "pages/tables/table_parts.h"
#include "reports/text/midpoint_trees.h"

namespace zn {

namespace {

// Lays the midpoint trees of one chart out as page table rows: a heading row, then bands of trees
// side by side, each tree five columns wide. DrawMidpointTreesTable leaves modulus and orb for the
// reports, builds the trees, works out how many member rows each may take, and adds the heading
// table before the tree table, because a row belongs to the table whose cell opens it. WriteTree
// then fills the trees one by one, and blank rows pad what is left at the end. Cells and
// connectors only go into the current page table model here.
constexpr int kColumnsPerBlock = 5;

// Whole degrees with the marks, minutes always two digits, seconds only
// when not zero.
std::string HeadingAngle(double value)
{
    return FormatSignedDMS(value, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse, VbFalse);
}

// The heading follows the room there is: three or more blocks carry modulus and orb in words, two
// carry short forms, one carries the modulus alone.
std::string HeadingText(int blocks, float modulus, float orb)
{
    if (blocks >= 3)
        return "Midpoint Trees:   Modulus " + HeadingAngle(modulus) + "   Max Orb " +
               HeadingAngle(orb);
    if (blocks == 2)
        return "Mod " + HeadingAngle(modulus) + "  Orb " + HeadingAngle(orb);
    return "Mod " + HeadingAngle(modulus);
}

std::string OrbText(float orb)
{
    return FormatSignedDMS(std::fabs(orb), 0, 1, VbTrue, VbTrue, VbFalse, VbFalse, VbFalse,
                           VbFalse);
}

std::string TreeAspectGlyph(int aspect)
{
    return AspectGlyphOf(CurrentAspectSet.Record(aspect), aspect);
}

// The connector beside member k (0-based) of a tree of `size` members.
std::int16_t ConnectorKind(int k, int size)
{
    // Three members get 10, 11 and 12 from top to bottom and a single member gets 13, so the
    // upright line starts at the first member and stops at the last.
    if (k == size - 1)
        return k == 0 ? 13 : 12;
    return k == 0 ? 10 : 11;
}

std::int16_t TreeTable(std::int16_t blocks)
{
    // Index 0 is a filler, since columns count from 1. The five columns take the first point, the
    // connector, the second point, the orb and the aspect glyph; the separator after the fifth
    // parts neighbouring blocks.
    std::vector<float> widths{0, 3, 1, 2, 4, 2};
    std::vector<std::int16_t> alignments{0, 1, 2, 0, 0, 2};
    std::vector<std::int16_t> separators{0, 0, 0, 0, 0, 1};
    std::vector<std::int16_t> kinds(6, 0);
    // Repeating has to come first: NormaliseColumnWidths does nothing unless the widths of all
    // blocks are there. For one block the widths add up to 12 and become the edges 0.25, 0.33,
    // 0.5, 0.83 and 1.
    RepeatTableColumns(kColumnsPerBlock, blocks, widths, alignments, separators, kinds);
    NormaliseColumnWidths(kColumnsPerBlock, blocks, widths);
    const auto columns = I16(kColumnsPerBlock * blocks);
    const std::int16_t table = AddPageTable(columns);
    for (std::int16_t c = 1; c <= columns; ++c)
        SetTableColumn(table, c, widths[At(c)], alignments[At(c)], separators[At(c)]);
    return table;
}

struct TreeFonts {
    std::int16_t text = 0, glyph = 0, boldGlyph = 0;
};

// Writes tree t (0-based) from its header row; returns the last row used.
int WriteTree(const MidpointTrees& trees, int t, std::int16_t table, int blocks, int lines,
              const TreeFonts& fonts)
{
    // With 3 blocks and 5 lines, tree 4 stands in block 1, so it starts at column 6 and its header
    // is row 1 * 7 + 2 = 9. The added 2 steps over the heading in row 1.
    const int z = t % blocks;
    const auto c = I16(kColumnsPerBlock * z + 1);
    const int header = t / blocks * (lines + 2) + 2;
    const int size = trees.TreeSize(t);
    const MidpointTreeEntry& first = trees.Entry(t, 0);
    AddTableCell(table, I16(header), c, "", fonts.text, 0, false);
    AddTableCell(table, I16(header), I16(c + 1), TheGlyphSet->Point(first.focus), fonts.boldGlyph,
                 PointColour(first.focus), false);
    AddTableCell(table, I16(header), I16(c + 3), "Orb", fonts.text, 0, false);
    // The trees of a band share their rows, so the first block alone sets the rule above the
    // headers.
    if (z == 0)
        SetTableRowStyle(I16(header - 1), 1);
    int row = header;
    for (int k = 0; k < size; ++k) {
        ++row;
        // A tree with more members than lines is cut here; graphic 14 goes into the second of the
        // two rows each tree has besides its member lines.
        if (k == lines) {
            AddTableGraphic(14, I16(row), I16(c + 1), 0, 0);
            break;
        }
        const MidpointTreeEntry& e = trees.Entry(t, k);
        AddTableCell(table, I16(row), c, TheGlyphSet->Point(e.a), fonts.glyph, PointColour(e.a),
                     false);
        AddTableGraphic(ConnectorKind(k, size), I16(row), I16(c + 1), 0, 0);
        AddTableCell(table, I16(row), I16(c + 2), TheGlyphSet->Point(e.b), fonts.glyph,
                     PointColour(e.b), false);
        AddTableCell(table, I16(row), I16(c + 3), OrbText(e.orb), fonts.text, 0, false);
        // Aspect numbers count from 1. Outside the set the glyph cell is left out, so Record is
        // not asked for an aspect that does not exist.
        if (e.aspect >= 1 && e.aspect <= CurrentAspectSet.Count)
            AddTableCell(table, I16(row), I16(c + 4), TreeAspectGlyph(e.aspect), fonts.glyph,
                         CurrentAspectSet.Record(e.aspect).Colour, false);
    }
    return row;
}

} // namespace

void DrawMidpointTreesTable(int slot, int chartsOnPage, const PageObject& object,
                            const ReportSettings& settings)
{
    const float modulus = ObjectModulus(object.Modulus);
    const float orb = object.Orb;
    // Set before the slot is checked, so that modulus and orb are left for the reports even when
    // nothing is drawn.
    LeaveReportModulus(modulus);
    LeaveReportOrb(orb);
    if (slot < 1 || slot > kChartSlots)
        return;
    // A pair of opposite points stands at one place in a modulus that
    // divides 180: only one of them takes part in this object.
    const OppositePointsExcluded opposites(!NotDivisorOf180(modulus));

    // The orb of the object replaces whatever the settings gave.
    MidpointTreeOptions options = MidpointTreeOptionsOf(settings);
    options.maxOrb = orb;
    const bool aspectsOnly = !TrimBlanks(object.AspectsFile).empty();
    const MidpointTrees trees = BuildMidpointTrees(slot, 1, modulus, options, aspectsOnly);

    const int treeCount = trees.TreeCount();
    // At least 1, so that the divisions below hold for a chart without trees.
    const int t = std::max(treeCount, 1);
    const int blocks = std::min<int>(std::max<int>(1, object.HorzBlocks), t);
    const int treeRows = (t - 1) / blocks + 1;
    // The text lines are shared among all places of the grid, less 2 for the header and the
    // closing row. With 7 trees in 3 blocks there are 3 bands; 90 text lines give 90 / 9 - 2 = 8
    // members each.
    int lines =
        static_cast<int>(std::floor(static_cast<double>(object.TextLines) / (treeRows * blocks))) -
        2;
    // No band is made taller than its largest tree needs.
    if (trees.maxTreeSize < lines)
        lines = trees.maxTreeSize;
    const int totalRows = treeRows * (lines + 2);

    if (!TheFontManager)
        CreateFontManager();
    if (!TheGlyphSet)
        CreateGlyphSet();
    const std::int16_t heading = AddPageTable(1);
    SetTableColumn(heading, 1, 1.0f, 2, 1);
    TreeFonts fonts;
    fonts.text = TheFontManager->CatalogFont("", kTableFontSize, false, false);
    AddTableCell(
        heading, 1, 1,
        ChartNumberedHeading(HeadingText(blocks, modulus, orb), "", slot, 0, chartsOnPage, object),
        fonts.text, 0, false);
    if (treeCount == 0) {
        AddTableCell(heading, 2, 1, " *No items found*", fonts.text, 0, false);
        return;
    }
    if (lines < 1) {
        AddTableCell(heading, 2, 1, " *Insufficient lines*", fonts.text, 0, false);
        return;
    }
    const std::int16_t table = TreeTable(I16(blocks));
    fonts.glyph =
        TheFontManager->CatalogFont(TheFontManager->StdTTFont(), kTableFontSize, false, false);
    fonts.boldGlyph =
        TheFontManager->CatalogFont(TheFontManager->StdTTFont(), kTableFontSize, true, false);
    int lastRow = 1;
    for (int tree = 0; tree < treeCount; ++tree)
        lastRow = std::max(lastRow, WriteTree(trees, tree, table, blocks, lines, fonts));
    // Every object of these settings has the same number of rows, however
    // full its trees are.
    for (int row = lastRow + 1; row <= totalRows + 1; ++row)
        AddTableCell(table, I16(row), 1, " ", fonts.text, 0, false);
}

} // namespace zn
