// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/extra_point_tables.h"

#include <algorithm>
#include <cmath>

#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/points_list.h"
#include "pages/tables/table_parts.h"
#include "reports/text/extra_point_sources.h"

namespace zn {

namespace {

// The records of an extra point file, 1-based in, 0-based out. The count
// starts at 0 so the file is read whatever was read before.
std::vector<ExtraPointRecord> ReadRecords(const std::string& path)
{
    std::vector<ExtraPointRecord> records;
    std::int32_t count = 0;
    ReadExtraPointsFile(path, records, count, GlyphsOfTheGlyphSet());
    std::vector<ExtraPointRecord> out;
    // Record 0 is a placeholder and is skipped. The second test stops at the end of the list
    // should the count read from the file be larger than the records held.
    for (int k = 1; k <= count && static_cast<std::size_t>(k) < records.size(); ++k)
        out.push_back(records[static_cast<std::size_t>(k)]);
    return out;
}

} // namespace

// Both tables below end here: the caller pairs each record with a position, and this lays the
// pairs out down one block, then down the next. With no points the heading still appears.
void FillExtraPointsList(const std::string& heading, const std::vector<ListedExtraPoint>& points,
                         bool userPoints, int slot, int chartsOnPage, const PageObject& object)
{
    // Both objects are made on first use and must exist before the font and glyph calls below
    // dereference them.
    if (!TheFontManager)
        CreateFontManager();
    if (!TheGlyphSet)
        CreateGlyphSet();
    FontManager& fonts = *TheFontManager;
    // At least one block, since the count divides the number of points further down.
    const auto blocks = I16(std::max<int>(1, object.HorzBlocks));
    const std::int16_t head = AddPageTable(1);
    SetTableColumn(head, 1, 1.0f, 2, 1);
    // Entry 0 is unused because table columns count from 1. The widths are relative shares until
    // they are normalised.
    std::vector<float> widths{0, 5, userPoints ? 11.0f : 8.0f, userPoints ? 21.0f : 20.0f,
                              userPoints ? 11.0f : 9.0f};
    std::vector<std::int16_t> alignments{0, 2, 0, 0, 0}, separators{0, 1, 1, 1, 1},
        kinds{0, 0, 0, 0, 0};
    // The lists describe one block and must be repeated for all blocks before the widths are
    // normalised, as the loop below indexes them up to 4 x blocks.
    RepeatTableColumns(4, blocks, widths, alignments, separators, kinds);
    NormaliseColumnWidths(4, blocks, widths);
    const auto columns = I16(4 * blocks);
    const std::int16_t body = AddPageTable(columns);
    for (std::int16_t c = 1; c <= columns; ++c)
        SetTableColumn(body, c, widths[static_cast<std::size_t>(c)],
                       alignments[static_cast<std::size_t>(c)],
                       separators[static_cast<std::size_t>(c)]);
    const std::int16_t text = fonts.CatalogFont("", kTableFontSize, false, false);
    const std::int16_t glyph = fonts.CatalogFont(fonts.StdTTFont(), kTableFontSize, false, false);
    AddTableCell(head, 1, 1, ChartNumberedHeading(heading, "", slot, slot, chartsOnPage, object),
                 text, 0, false);
    SetTableRowStyle(1, 1);
    const int n = static_cast<int>(points.size());
    // Taking off 0.01 keeps an exact division from gaining a row: 9 points in 3 blocks give
    // floor(2.99) + 1 = 3, then 4 as an even number; 10 points give floor(3.32) + 1 = 4. No points
    // give 0.
    int rows = static_cast<int>(std::floor(static_cast<double>(n) / blocks - 0.01)) + 1;
    if (rows % 2 == 1)
        ++rows;
    // Points start in row 2, so the last row is one more than the rows of a block. With 10 points
    // in 3 blocks the limit is 5: four points, four points, then two.
    BlockRowLimit() = I16(rows + 1);
    const ExtraPointGlyphs glyphs = GlyphsOfTheGlyphSet();
    int row = 1;
    int block = 0;
    for (const ListedExtraPoint& point : points) {
        if (++row > BlockRowLimit()) {
            row = 2;
            ++block;
        }
        // A further block would have no columns in the body table.
        if (block >= blocks)
            break;
        const ExtraPointRecord& r = point.record;
        std::string name, shortName, glyphText;
        // The derived texts come first as defaults; each text the record itself holds then
        // replaces its own default, and a field of blanks counts as not given.
        DescribeExtraPoint(r, name, shortName, glyphText, glyphs);
        const std::string ownName = TrimTrailingBlanks(StripAtNull(r.name));
        const std::string ownShort = TrimTrailingBlanks(StripAtNull(r.shortName));
        const std::string ownGlyph = TrimTrailingBlanks(StripAtNull(r.glyph));
        if (!ownName.empty())
            name = ownName;
        if (!ownShort.empty())
            shortName = ownShort;
        if (!ownGlyph.empty())
            glyphText = ownGlyph;
        // The symbol font serves unless the record names one. For user points the forced font is
        // tested last, so it wins over a named font too.
        std::int16_t glyphFont = glyph;
        const std::string ownFont = TrimTrailingBlanks(StripAtNull(r.glyphFont));
        if (!ownFont.empty())
            glyphFont = fonts.CatalogFont(ownFont, kTableFontSize, !userPoints, true);
        // A glyph the named font cannot show is drawn in the symbol font.
        if (userPoints && TheGlyphSet->ForceTrueTypeForGlyph(glyphText))
            glyphFont =
                fonts.CatalogFont(FontManager::kForceTrueType, kTableFontSize, false, false);
        // Columns before this block: block 1 fills columns 5 to 8.
        const auto c = I16(4 * block);
        const auto at = I16(row);
        AddTableCell(body, at, I16(c + 1), glyphText, glyphFont, r.glyphColour, false);
        AddTableCell(body, at, I16(c + 2), shortName, text, r.glyphColour, false);
        AddTableCell(body, at, I16(c + 3), name, text, r.glyphColour, false);
        if (point.position.longitude >= 0)
            AddLongitudeCell(body, at, I16(c + 4), point.position.longitude,
                             point.position.longitudeSpeed < 0, true, text, glyph, " ");
        else
            AddTableCell(body, at, I16(c + 4), "  -", text, r.glyphColour, false);
    }
}

void DrawExtraRingPointsTable(int slot, int chartsOnPage, const PageObject& object,
                              const PageSettings& settings)
{
    // An invalid slot draws nothing, not even the heading.
    if (slot < 1 || slot > kChartSlots)
        return;
    const std::vector<ExtraPointRecord> records =
        ReadRecords(FolderPaths[fpPointsColors] + settings.ExtraFileName + ".pte");
    std::vector<ListedExtraPoint> points;
    for (const ExtraPointRecord& r : records) {
        ListedExtraPoint point{r, {}};
        ExtraPointEntry entry = ExtraPointEntryOf(r);
        // The position is worked out here for the chart in the slot, as the file supplies only the
        // point's definition.
        CalcExtraPoints(slot, entry, point.position, settings.calc, &LoadedExtraPointFiles());
        points.push_back(point);
    }
    FillExtraPointsList("EXTRA CHART RING POINTS", points, false, slot, chartsOnPage, object);
}

void DrawUserPointsTable(int slot, int chartsOnPage, const PageObject& object,
                         const PageSettings& settings)
{
    if (slot < 1 || slot > kChartSlots)
        return;
    const std::vector<ExtraPointRecord> records =
        ReadRecords(FolderPaths[fpPointsColors] + TrimBlanks(settings.UDPFileName) + ".ptu");
    const CalcChartSlot& chart = ChartSlot(slot);
    // The upper limit keeps the reads within the chart's arrays. With 50 fixed points, a
    // PointCount of 53 lists points 51 to 53; at 50 or fewer the loop does not run.
    const int n = std::min<int>(PointCount, kMaxPoints) - kFixedPoints;
    std::vector<ListedExtraPoint> points;
    for (int j = 1; j <= n; ++j) {
        ListedExtraPoint point;
        // Records match points by order alone, the first record to the first point after the fixed
        // ones. A point beyond the last record keeps an empty record but is still listed with its
        // position; surplus records are ignored.
        if (static_cast<std::size_t>(j) <= records.size())
            point.record = records[static_cast<std::size_t>(j - 1)];
        // Positions are read as the chart slot holds them, not calculated here, so the slot must
        // have been calculated before.
        point.position.longitude = chart.Longitude[kFixedPoints + j];
        point.position.longitudeSpeed = chart.LongitudeSpeed[kFixedPoints + j];
        points.push_back(point);
    }
    FillExtraPointsList("USER-DEFINED POINTS", points, true, slot, chartsOnPage, object);
}

} // namespace zn
