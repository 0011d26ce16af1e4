// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/astrodynes_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "calc/aspects/aspect_set.h"
#include "calc/aspects/astrodynes.h"
#include "calc/aspects/temperaments.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/vb.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_class.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/table_parts.h"

namespace zn {

namespace {

// One row of the house and sign type tables: its label and values.
struct TypeRow {
    // Index into AstrodyneLabels, where sign types use 1 to 9 and house types 10 to 23.
    int label;
    float power, harmony;
};

// Gives 14 rows in groups of 3, 4, 3, 2 and 2. The result arrays are read from index 1.
// DrawAstrodynesTable styles rows 3, 7, 10 and 12 as group ends, so a change of order or size here
// must be made there too.
std::vector<TypeRow> HouseTypeRows(const AstrodyneResult& a)
{
    std::vector<TypeRow> rows;
    for (size_t i = 1; i <= 3; ++i)
        rows.push_back({static_cast<int>(9 + i), a.HouseTypePower[i], a.HouseTypeHarmony[i]});
    for (size_t i = 1; i <= 4; ++i)
        rows.push_back({static_cast<int>(12 + i), a.HouseGroupPower[i], a.HouseGroupHarmony[i]});
    for (size_t i = 1; i <= 3; ++i)
        rows.push_back({static_cast<int>(16 + i), a.HouseBlockPower[i], a.HouseBlockHarmony[i]});
    for (size_t i = 1; i <= 2; ++i)
        rows.push_back({static_cast<int>(19 + i), a.HemispherePower[i], a.HemisphereHarmony[i]});
    for (size_t i = 1; i <= 2; ++i)
        rows.push_back({static_cast<int>(21 + i), a.SidePower[i], a.SideHarmony[i]});
    return rows;
}

// Gives 9 rows in groups of 4, 3 and 2: elements, qualities and polarities. The group ends at rows
// 4 and 7 are fixed in DrawAstrodynesTable.
std::vector<TypeRow> SignTypeRows(const AstrodyneResult& a)
{
    std::vector<TypeRow> rows;
    for (size_t i = 1; i <= 4; ++i)
        rows.push_back({static_cast<int>(i), a.ElementPower[i], a.ElementHarmony[i]});
    for (size_t i = 1; i <= 3; ++i)
        rows.push_back({static_cast<int>(4 + i), a.QualityPower[i], a.QualityHarmony[i]});
    for (size_t i = 1; i <= 2; ++i)
        rows.push_back({static_cast<int>(7 + i), a.PolarityPower[i], a.PolarityHarmony[i]});
    return rows;
}

// The glyph and colour of an aspect number of the aspect list: its record
// in the current aspect set (the parallel is the set's last but one).
void AspectGlyphAndColour(int id, std::string& glyph, std::int32_t& colour)
{
    const AspectSet& set = CurrentAspectSet;
    int position = id;
    if (id == kAstrodyneParallel)
        position = set.Count - 1;
    // A position outside the set adds no glyph and leaves the colour as it was, so the caller must
    // be ready for both to be unset.
    if (position >= 1 && position <= set.Count &&
        static_cast<size_t>(position) < set.Aspects.size()) {
        // Appends instead of assigning, so a second call for the same entry puts its glyph behind
        // the first.
        glyph += set.Record(position).Glyph;
        // A negative colour means none chosen yet; the first aspect found sets it and a later
        // parallel does not override it.
        if (colour < 0)
            colour = set.Record(position).Colour;
    }
}

} // namespace

std::string AstrodynePowerText(float power)
{
    // Pads to two digits before the point, so 7.5 reads 07.50 and one-digit powers line up with
    // two-digit ones.
    return Format(power, "00.00");
}

std::string AstrodyneShareText(float part, float total)
{
    // A chart without power shares nothing rather than dividing by zero.
    if (total == 0)
        return "0.0%";
    // The percent sign multiplies by 100: a part of 25 in a total of 200 reads 12.5%.
    return Format(part / total, "0.0%");
}

std::string AstrodyneHarmonyText(float harmony)
{
    // Zero and positive values take the first form, negative ones the second with its leading
    // blank: 1.5 reads +1.50 and -1.5 reads -1.50 after a blank.
    return Format(harmony, "+0.00; -0.00");
}

// Serves eight kinds of table with one four-column layout. Types 74 to 78 rank points, houses,
// signs, house types and sign types with power, share and harmony; 79, 80 and above list the
// strongest, best and worst aspects. Titles and headings are drawn first, then the values are
// calculated and written row by row, wrapping from block to block, with a totals row where there
// is room.
void DrawAstrodynesTable(int slot, int chartsOnPage, const PageObject& object)
{
    // An object without a class is drawn as the points table.
    const int type = object.POClass() ? object.POClass()->ObjectType : 74;
    const bool aspects = type >= 79;
    // At least one block, since the column layout multiplies by this number and the row count
    // divides by it.
    const auto blocks = static_cast<std::int16_t>(std::max<int>(1, object.HorzBlocks));
    const std::int16_t head = AddPageTable(1);
    SetTableColumn(head, 1, 1.0f, 2, 0);
    std::vector<float> widths{0, 7, 10, 10, 10};
    std::vector<std::int16_t> separators{0, 1, 1, 1, 2};
    // The type tables show words in the first column and need more width there than glyphs or
    // short house names do.
    if (type == 77 || type == 78)
        widths[1] = 12;
    if (aspects) {
        widths = {0, 3, 3, 3, 5};
        separators = {0, 0, 0, 1, 2};
    }
    std::vector<std::int16_t> alignments{0, 2, 2, 2, 2}, kinds{0, 1, 2, 3, 4};
    RepeatTableColumns(4, blocks, widths, alignments, separators, kinds);
    NormaliseColumnWidths(4, blocks, widths);
    const auto columns = static_cast<std::int16_t>(4 * blocks);
    const std::int16_t body = AddPageTable(columns);
    for (std::int16_t c = 1; c <= columns; ++c)
        SetTableColumn(body, c, widths[static_cast<size_t>(c)], 2,
                       separators[static_cast<size_t>(c)]);
    if (!TheFontManager)
        CreateFontManager();
    const std::int16_t text = TheFontManager->CatalogFont("", kTableFontSize, false, false);
    const std::int16_t glyph =
        TheFontManager->CatalogFont(TheFontManager->StdTTFont(), kTableFontSize, true, false);
    if (!TheGlyphSet)
        CreateGlyphSet();

    static const std::array<const char*, 5> kGroups{"Planets", "Houses", "Signs", "House Types",
                                                    "Sign Types"};
    static const std::array<const char*, 5> kFirst{"Pnt", "Hse", "Sgn", "Type", "Type"};
    std::array<std::string, 4> headings;
    std::int16_t row = 1;
    if (!aspects) {
        // Keeps the type within the five group names, so a type below 74 takes the first.
        const auto g = static_cast<size_t>(std::clamp(type - 74, 0, 4));
        AddTableCell(head, 1, 1,
                     ChartNumberedHeading(UpperCaseAscii(std::string("Astrodynes - ") + kGroups[g]),
                                          "", slot, 0, chartsOnPage, object),
                     text, 0, false);
        SetTableRowStyle(1, 1);
        headings = {kFirst[g], "Power", "%", "H/D"};
    } else {
        AddTableCell(
            head, 1, 1,
            ChartNumberedHeading(UpperCaseAscii("Astrodynes"), "", slot, 0, chartsOnPage, object),
            text, 0, false);
        SetTableRowStyle(1, 1);
        // The aspect lists have a second title row, which moves their column headings from row 2
        // to row 3.
        AddTableCell(head, 2, 1,
                     type == 79   ? "STRONGEST"
                     : type == 80 ? "BEST"
                                  : "WORST",
                     text, 0, false);
        SetTableRowStyle(2, 1);
        headings = {"P1", "Asp", "P2", type == 79 ? "Score" : "H/D"};
    }
    row = static_cast<std::int16_t>(aspects ? 3 : 2);
    for (int b = 0; b < blocks; ++b)
        for (size_t c = 0; c < 4; ++c)
            AddTableCell(body, row, static_cast<std::int16_t>(4 * b + static_cast<int>(c) + 1),
                         headings[c], text, 0, false);
    SetTableRowStyle(row, 1);

    const int n = std::max<int>(0, object.TextLines);
    // Rounds up to whole rows: 10 lines in 3 blocks give floor(3.32) + 1 = 4, while 9 lines give
    // floor(2.99) + 1 = 3, because the 0.01 keeps an exact quotient from gaining a row. No lines
    // give 0.
    const int perBlock = static_cast<int>(std::floor(static_cast<double>(n) / blocks - 0.01)) + 1;
    // With one block and 10 lines the limit is 13. An aspect list then fills rows 4 to 13, while
    // the other kinds, with one title row fewer, fill rows 3 to 12 and have row 13 left for the
    // totals.
    BlockRowLimit() = static_cast<std::int16_t>(perBlock + 3);
    // A slot outside the valid range leaves a table with titles and headings but no values.
    if (slot < 1 || slot > kChartSlots)
        return;
    AstrodyneResult a;
    CalcAstrodynes(slot, a);
    const std::vector<TypeRow> typeRows = type == 77   ? HouseTypeRows(a)
                                          : type == 78 ? SignTypeRows(a)
                                                       : std::vector<TypeRow>{};
    // The most entries the chosen kind can supply. It caps the object's line count, so the order
    // arrays are not read past what they rank.
    int available = 0;
    switch (type) {
    case 74:
        available = 50;
        break;
    case 75:
    case 76:
        available = 12;
        break;
    case 77:
    case 78:
        available = static_cast<int>(typeRows.size());
        break;
    default:
        available = a.AspectCount;
        break;
    }
    // Points have totals of their own; houses, signs and both type tables are measured against the
    // house totals.
    const float totalPower = type == 74 ? a.TotalPointPower : a.TotalHousePower;
    const float totalHarmony = type == 74 ? a.TotalPointHarmony : a.TotalHouseHarmony;
    int block = 0;
    // Moves to the next row, wrapping into the next block; false when no
    // block is left.
    auto advance = [&]() {
        ++row;
        if (row > BlockRowLimit()) {
            row = 4;
            ++block;
        }
        return block < blocks;
    };
    // Writes to the row and block that advance last moved to. Here block counts from 0, so column
    // 3 of the second block is 4 * 1 + 3 = 7.
    auto cell = [&](int column, const std::string& value, std::int16_t font, std::int32_t colour) {
        AddTableCell(body, row, static_cast<std::int16_t>(4 * block + column), value, font, colour,
                     false);
    };
    const int entries = std::min(n, available);
    bool room = true;
    for (int e = 1; e <= entries; ++e) {
        // Remembers that the blocks ran out, so that no totals row is tried after the loop.
        if (!advance()) {
            room = false;
            break;
        }
        float power = 0;
        float harmony = 0;
        switch (type) {
        case 74: {
            // PointOrder turns a rank into a point number, and the power and harmony are then read
            // by that number. Houses and signs below work in the same way.
            const int p = a.PointOrder[static_cast<size_t>(e)];
            const size_t pi = static_cast<size_t>(std::clamp(p, 0, 50));
            cell(1, TheGlyphSet->Point(static_cast<std::int16_t>(p)), glyph, PointColour(p));
            power = a.PointPower[pi];
            harmony = a.PointHarmony[pi];
            break;
        }
        case 75: {
            const int k = a.HouseOrder[static_cast<size_t>(e)];
            const size_t ki = static_cast<size_t>(std::clamp(k, 0, 12));
            cell(1, "H" + std::to_string(k), text, 0);
            power = a.HousePower[ki];
            harmony = a.HouseHarmony[ki];
            break;
        }
        case 76: {
            const int s = a.SignOrder[static_cast<size_t>(e)];
            const size_t si = static_cast<size_t>(std::clamp(s, 0, 12));
            cell(1, TheGlyphSet->Sign(static_cast<std::int16_t>(s)), glyph,
                 SignColours[std::clamp<size_t>(si, 1, 12)]);
            power = a.SignPower[si];
            harmony = a.SignHarmony[si];
            break;
        }
        case 77:
        case 78: {
            // Ranks count from 1 but this list from 0. The rows keep their fixed group order and
            // are not sorted by power.
            const TypeRow& t = typeRows[static_cast<size_t>(e - 1)];
            cell(1, TrimBlanks(AstrodyneLabels[static_cast<size_t>(t.label)]), text, 0);
            power = t.power;
            harmony = t.harmony;
            const bool groupEnd =
                type == 77 ? (e == 3 || e == 7 || e == 10 || e == 12) : (e == 4 || e == 7);
            if (groupEnd)
                SetTableRowStyle(row, 1);
            break;
        }
        default: {
            const auto place = static_cast<size_t>(e);
            int index = 0;
            if (type == 79)
                index = a.AspectPowerOrder.at(place);
            else if (type == 80)
                index = a.AspectHarmonyOrder.at(place);
            else {
                // The worst aspects are the harmony order read backwards: with 30 aspects, entry 1
                // takes place 30 and entry 2 place 29.
                const int fromEnd = a.AspectCount - e + 1;
                index = a.AspectHarmonyOrder.at(static_cast<size_t>(fromEnd));
            }
            const AstrodyneAspect& asp = a.AspectList.at(static_cast<size_t>(index));
            cell(1, TheGlyphSet->Point(asp.Point1), glyph, PointColour(asp.Point1));
            std::string glyphs;
            // Starts negative to mean unset, so that the main aspect gives the colour and a
            // parallel only when the main aspect gave none.
            std::int32_t colour = -1;
            AspectGlyphAndColour(asp.AspectId, glyphs, colour);
            // An entry can hold an aspect and a parallel between the same two points; both glyphs
            // then share one cell.
            if (asp.ParallelId != 0)
                AspectGlyphAndColour(asp.ParallelId, glyphs, colour);
            // When neither aspect is in the set, the colour of its first record is used, or 0 if
            // the set has no records.
            if (colour < 0)
                colour =
                    CurrentAspectSet.Aspects.size() > 1 ? CurrentAspectSet.Record(1).Colour : 0;
            cell(2, glyphs, glyph, colour);
            cell(3, TheGlyphSet->Point(asp.Point2), glyph, PointColour(asp.Point2));
            cell(4, type == 79 ? AstrodynePowerText(asp.Power) : AstrodyneHarmonyText(asp.Harmony),
                 text, 0);
            // An aspect entry has filled its four columns already. Going on would add power, share
            // and harmony to the same cells.
            continue;
        }
        }
        cell(2, AstrodynePowerText(power), text, 0);
        cell(3, AstrodyneShareText(power, totalPower), text, 0);
        cell(4, AstrodyneHarmonyText(harmony), text, 0);
    }
    // Some entries found no place, so the table ends without totals.
    if (!room)
        return;
    SetTableRowStyle(row, 1);
    if (!advance())
        return;
    // The share column stays empty in the totals row.
    cell(2, AstrodynePowerText(totalPower), text, 0);
    cell(4, AstrodyneHarmonyText(totalHarmony), text, 0);
}

// Lists up to eight temperament factors with their marks for hot, wet, cold and dry, adds up the
// marks per column, and ends with the totals and the resulting temperament. One running row number
// goes through all the tables used, so each part lands below the one before.
void DrawTemperamentsTable(int slot, int chartsOnPage, const PageObject& object)
{
    const auto blocks = static_cast<std::int16_t>(std::max<int>(1, object.HorzBlocks));
    const std::int16_t head = AddPageTable(1);
    SetTableColumn(head, 1, 1.0f, 2, 1);
    std::vector<float> widths{0, 15, 7, 3, 3, 3, 3};
    std::vector<std::int16_t> alignments{0, 0, 0, 2, 2, 2, 2}, separators{0, 2, 2, 2, 2, 2, 2},
        kinds{0, 1, 2, 3, 4, 5, 6};
    RepeatTableColumns(6, blocks, widths, alignments, separators, kinds);
    NormaliseColumnWidths(6, blocks, widths);
    const auto columns = static_cast<std::int16_t>(6 * blocks);
    const std::int16_t body = AddPageTable(columns);
    for (std::int16_t c = 1; c <= columns; ++c)
        SetTableColumn(body, c, widths[static_cast<size_t>(c)], alignments[static_cast<size_t>(c)],
                       separators[static_cast<size_t>(c)]);
    if (!TheFontManager)
        CreateFontManager();
    const std::int16_t text = TheFontManager->CatalogFont("", 14, false, false);
    const std::int16_t bold = TheFontManager->CatalogFont("", 14, true, false);
    const std::int16_t glyph =
        TheFontManager->CatalogFont(TheFontManager->StdTTFont(), 14, true, false);
    if (!TheGlyphSet)
        CreateGlyphSet();
    AddTableCell(head, 1, 1,
                 ChartNumberedHeading("Temperaments", "", slot, slot, chartsOnPage, object), text,
                 0, false);
    SetTableRowStyle(1, 1);
    BlockRowLimit() = 3;
    static const std::array<const char*, 4> kQualities{"Hot", "Wet", "Cold", "Dry"};
    for (std::int16_t c = 0; c < 4; ++c)
        AddTableCell(body, 2, static_cast<std::int16_t>(c + 3), kQualities[static_cast<size_t>(c)],
                     bold, 0, false);
    SetTableRowStyle(2, 1);
    std::int16_t row = 2;
    // Counted in the order of the columns shown, which is also the order TemperamentText is given
    // them at the end.
    std::array<int, 4> totals{}; // hot, wet, cold, dry
    // For a slot outside the valid range the factors are skipped, and the totals rows are still
    // drawn with zeros.
    if (slot >= 1 && slot <= kChartSlots) {
        TemperamentSummary summary{};
        // Has to run before the loop, which takes its rows from the shared TemperamentRows and not
        // from the summary.
        CalcTemperamentFactors(slot, summary, object.Rulerships);
        for (size_t k = 1; k <= 8; ++k) {
            const TemperamentRow& f = TemperamentRows[k];
            // A factor without a label is left out before the row is advanced, so it leaves no
            // gap.
            if (TrimBlanks(f.label).empty())
                continue;
            ++row;
            // The first four factors carry a plain text label; the later ones carry three numbers
            // to be drawn as glyphs.
            if (k <= 4) {
                AddTableCell(body, row, 1, TrimBlanks(f.label), text, 0, false);
            } else {
                // "first point|aspect|second point": three glyphs in a row.
                std::array<int, 3> parts{};
                size_t from = 0;
                for (size_t i = 0; i < 3; ++i) {
                    const size_t bar = f.label.find('|', from);
                    // A label of 2|4|5 gives 2, 4 and 5. If a bar is missing, the rest of the text
                    // is taken as one number and the parts after it read as 0.
                    parts[i] = std::atoi(f.label.substr(from, bar - from).c_str());
                    from = bar == std::string::npos ? f.label.size() : bar + 1;
                }
                std::int32_t aspectColour = 0;
                if (parts[1] >= 1 && parts[1] <= CurrentAspectSet.Count &&
                    static_cast<size_t>(parts[1]) < CurrentAspectSet.Aspects.size())
                    aspectColour = CurrentAspectSet.Record(parts[1]).Colour;
                // Cells written to the same row and column add up, so the three calls build one
                // line of point, aspect and point, each glyph in its own colour.
                AddTableCell(body, row, 1, TheGlyphSet->Point(static_cast<std::int16_t>(parts[0])),
                             glyph, PointColour(parts[0]), false);
                AddTableCell(body, row, 1, TheGlyphSet->Aspect(static_cast<std::int16_t>(parts[1])),
                             glyph, aspectColour, false);
                AddTableCell(body, row, 1, TheGlyphSet->Point(static_cast<std::int16_t>(parts[2])),
                             glyph, PointColour(parts[2]), false);
            }
            const int key = std::atoi(f.key.c_str());
            // The key of the fourth factor is a point number; those of the others are sign
            // numbers.
            if (k == 4)
                AddTableCell(body, row, 2, TheGlyphSet->Point(static_cast<std::int16_t>(key)),
                             glyph, PointColour(key), false);
            else
                AddTableCell(body, row, 2, TheGlyphSet->Sign(static_cast<std::int16_t>(key)), glyph,
                             SignColours[static_cast<size_t>(std::clamp(key, 1, 12))], false);
            std::string shortText = TrimBlanks(f.name);
            // Names of up to 9 characters stay whole; longer ones keep their first 9 followed by
            // three dots. The text goes behind the glyph already in the cell.
            if (shortText.size() > 9)
                shortText = shortText.substr(0, 9) + "...";
            AddTableCell(body, row, 2, shortText, text, 0, false);
            // Marks in the order hot, cold, wet, dry; shown hot, wet, cold, dry.
            std::array<std::string, 4> marks;
            size_t from = 0;
            for (size_t i = 0; i < 4 && !f.marks.empty(); ++i) {
                const size_t comma = f.marks.find(',', from);
                // After the last part, from is one past the end of the text. The test keeps substr
                // from throwing there and leaves the missing marks blank, while a trailing comma
                // still gives an ordinary empty mark.
                marks[i] = from <= f.marks.size() ? f.marks.substr(from, comma - from) : "";
                from = comma == std::string::npos ? f.marks.size() + 1 : comma + 1;
            }
            // Shown column c takes stored mark shown[c]. Marks of x,,x, mean hot and wet are set,
            // so the columns read x, x, blank, blank and the first two totals go up by one.
            const std::array<size_t, 4> shown{0, 2, 1, 3}; // hot, wet, cold, dry
            for (size_t c = 0; c < 4; ++c) {
                const std::string mark = TrimBlanks(marks[shown[c]]);
                AddTableCell(body, row, static_cast<std::int16_t>(c + 3), mark, bold, 0, false);
                // Any text left after trimming counts as one point, whatever it says.
                if (!mark.empty())
                    ++totals[c];
            }
            SetTableRowStyle(row, 1);
        }
    }
    // A row with an empty cell sets the totals apart from the factors.
    ++row;
    AddTableCell(body, row, 1, "", text, 0, false);
    SetTableRowStyle(row, 1);
    ++row;
    AddTableCell(body, row, 1, "Total Score.....", bold, 0, false);
    AddTableCell(body, row, 2, " ", bold, 0, false);
    for (size_t c = 0; c < 4; ++c)
        AddTableCell(body, row, static_cast<std::int16_t>(c + 3), std::to_string(totals[c]), bold,
                     0, false);
    // Two rows of tables whose one column keeps its zero settings.
    const std::int16_t blank = AddPageTable(1);
    // The row number goes on counting from the body table, which puts this table and the next
    // below the totals.
    AddTableCell(blank, ++row, 1, " ", bold, 0, false);
    const std::int16_t verdict = AddPageTable(1);
    // The verdict comes from the four totals alone and is shown in red, the low byte of the
    // colour.
    AddTableCell(verdict, ++row, 1, TemperamentText(totals[0], totals[1], totals[2], totals[3]),
                 bold, 0x0000FF, false);
}

} // namespace zn
