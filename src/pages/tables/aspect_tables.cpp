// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/aspect_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>

#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/settings/report_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/text/sorting.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_class.h"
#include "pages/tables/object_points.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/report_values.h"
#include "pages/tables/table_columns.h"
#include "pages/tables/table_parts.h"
#include "reports/text/aspect_reports.h"
#include "reports/text/chart_aspect_collection.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Turns the aspects of one or two chart slots into page tables, either as a list sorted by orb or
// as one row per aspect of the current set with configurable columns. The list path collects
// aspects, filters and sorts them, and for the Moon cuts the start of the list before drawing. The
// configurable path first counts its rows, then builds matching heading and body tables and fills
// them. Both paths rely on the point selection prepared beforehand by the Fill functions, and both
// set the shared BlockRowLimit before a RowWalk reads it to place rows block by block.
constexpr int kMoonAspectsType = 32;
// Colours carry red in the low byte and blue in the high byte, so 0x0000FF is red and 0xFFFF00 is
// cyan.
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kYellow = 0x00FFFF;
constexpr std::int32_t kCyan = 0xFFFF00;
constexpr std::int32_t kGreen = 0x00FF00;
constexpr std::int32_t kLightRed = 0x7F7FFF;

struct AspectFonts {
    std::int16_t text = 0, boldText = 0, glyph = 0, boldGlyph = 0;
};

// Creates the font manager and the glyph set on first use. The drawing code dereferences
// TheGlyphSet without a test of its own, so this call has to come before any cell that shows a
// point or sign glyph.
AspectFonts CatalogAspectFonts()
{
    if (!TheFontManager)
        CreateFontManager();
    if (!TheGlyphSet)
        CreateGlyphSet();
    AspectFonts f;
    f.text = TheFontManager->CatalogFont("", kTableFontSize, false, false);
    f.boldText = TheFontManager->CatalogFont("", kTableFontSize, true, false);
    f.glyph =
        TheFontManager->CatalogFont(TheFontManager->StdTTFont(), kTableFontSize, false, false);
    f.boldGlyph =
        TheFontManager->CatalogFont(TheFontManager->StdTTFont(), kTableFontSize, true, false);
    return f;
}

// Sets up n sub-columns repeated over the blocks in a new table and returns
// it with the cumulative edges, alignments and separators it was given.
struct BlockColumns {
    // Index 0 is unused, so column n sits at index n. On the way in, edges holds the relative
    // widths of one block's columns; AspectBlockTable replaces them with cumulative edges over all
    // blocks.
    std::vector<float> edges;
    std::vector<std::int16_t> alignments, separators;
};

std::int16_t AspectBlockTable(int n, std::int16_t blocks, BlockColumns& c)
{
    // RepeatTableColumns works on four parallel arrays. These tables have no use for kinds, so it
    // is filled with zeros for the call and then dropped.
    std::vector<std::int16_t> kinds(c.edges.size(), 0);
    // The repeat has to come before the loop below: callers hand in n + 1 entries, yet with n = 4
    // and 2 blocks the loop reads indexes up to 8.
    RepeatTableColumns(I16(n), blocks, c.edges, c.alignments, c.separators, kinds);
    NormaliseColumnWidths(I16(n), blocks, c.edges);
    const auto columns = I16(n * blocks);
    const std::int16_t table = AddPageTable(columns);
    for (std::int16_t col = 1; col <= columns; ++col)
        SetTableColumn(table, col, c.edges[At(col)], c.alignments[At(col)], c.separators[At(col)]);
    return table;
}

// Walks rows 2 .. BlockRowLimit of block 1, then of the next block.
struct RowWalk {
    // Row starts at 1, the heading row, so the first Next lands on row 2. With limit 3 and 2
    // blocks the walk gives rows 2 and 3 of block 1, rows 2 and 3 of block 2, then false.
    int row = 1, block = 1, limit = 2, blocks = 1;
    // Must be called before each row is written, the first one included. Once it has returned
    // false it stays false, since block never goes down; the flexible table relies on this when it
    // asks for a totals row after a full walk.
    bool Next()
    {
        ++row;
        if (row > limit) {
            row = 2;
            ++block;
        }
        return block <= blocks;
    }
};

// The Moon's last change into its sign (separating) or its coming change
// into the next sign (applying).
AspectTableEntry MoonSignChange(int slot)
{
    const double longitude = ChartSlot(slot).Longitude[ptMoon];
    // Degrees the Moon has moved within its sign, from 0 up to 30. The half-way mark at 15 decides
    // which sign border is nearer.
    const auto d = static_cast<float>(ModReal(longitude, 30));
    AspectTableEntry e;
    e.pointA = ptMoon;
    e.signChange = true;
    if (d >= 15) {
        // Only the sign of this value tells applying from separating. Its size of 1 also makes the
        // drawing code show the glyph of the set's first record in the row.
        e.aspect = 1;
        e.orb = 30 - d;
        // The remainder wraps the last sign round to the first: sign 12 gives 12 % 12 + 1 = 1. At
        // longitude 47 the Moon is 17 degrees into sign 2, so the entry is applying with orb 13
        // and sign 3.
        e.pointB = I16(SignOfLongitude(longitude) % 12 + 1);
    } else {
        e.aspect = -1;
        // At longitude 40 the Moon is 10 degrees into sign 2, so the entry is separating with orb
        // 10 and sign 2, the one it has entered.
        e.orb = d;
        e.pointB = I16(SignOfLongitude(longitude));
    }
    return e;
}

// Where the Moon's window of lines entries starts (1-based).
int MoonWindowStart(const std::vector<AspectTableEntry>& sorted, int lines)
{
    const int count = static_cast<int>(sorted.size());
    // A list that fits is shown whole, so no window is needed.
    if (count <= lines)
        return 1;
    // k is the 1-based place of the first applying entry; 0 means none was found. The search
    // expects the separating entries to come first, which their negative sort keys bring about.
    int k = 0;
    for (int i = 0; i < count && k == 0; ++i)
        if (sorted[At(i)].aspect > 0)
            k = i + 1;
    if (k == 0)
        return 1;
    // Puts half the window before the first applying entry. With 20 entries, 10 lines and k = 9
    // the start is 4, so entries 4 to 13 are shown. Halves round to the even number in the default
    // rounding mode, so 5 lines put 2 entries before it.
    int s = k - static_cast<int>(std::nearbyint(lines / 2.0));
    // Pulls the window back when it would run past the end: with 20 entries, 10 lines and k = 18
    // the start of 13 leaves only 8 entries, so it becomes 11.
    if (count - s + 1 < lines)
        s = count - lines + 1;
    // An early first applying entry can push the start below 1, as k = 3 with 10 lines gives -2.
    return std::max(1, s);
}

} // namespace

// Collects the pairs, orders them through a sorted index and drops what lies before the first
// shown entry. The result is not cut at its end, so it can be longer than the table;
// DrawAspectsTable stops when its blocks are full.
std::vector<AspectTableEntry> AspectTableEntries(int firstSlot, int secondSlot,
                                                 const PageObject& object,
                                                 const AspectFilterRule& filter)
{
    const bool moon = ObjectTypeOf(object) == kMoonAspectsType;
    if (object.NumCharts < 2 || secondSlot == 0)
        secondSlot = firstSlot;
    ChartAspectRequest request;
    request.maxOrb = object.Orb;
    // The Moon's list needs each pair in both directions even within one chart, because only
    // entries with the Moon as pointA are kept later. With unique pairs, those stored with the
    // Moon second would be lost.
    request.uniquePairs = !moon && firstSlot == secondSlot;
    if (!moon && filter.Algorithm != afNone) {
        const AspectFilterPrep prep = PrepareAspectFilter(filter, firstSlot, secondSlot);
        request.filter.all = prep.all;
        request.filter.only = prep.only;
        const bool oneChart = firstSlot == secondSlot;
        // The rule and its preparation are captured by value because prep goes out of scope at the
        // end of this block, while the request calls the function later during collection.
        request.filter.excludes = [filter, prep, oneChart](int aspect, float orb, float relativeOrb,
                                                           bool applying, int pointA, int pointB) {
            // Pattern pairs of one chart are stored smaller point first.
            if (oneChart && pointA > pointB)
                std::swap(pointA, pointB);
            return AspectFilterExcludes(filter, CurrentAspectSet, aspect, orb, relativeOrb,
                                        applying, prep, pointA, pointB);
        };
    }
    std::vector<AspectTableEntry> entries;
    for (const CollectedAspect& a :
         CollectChartAspects(firstSlot, secondSlot, request, ReportPointSelection))
        entries.push_back({a.aspect, a.orb, a.pointA, a.pointB, false});
    if (moon) {
        // Added before the erase and the sign flip so that it goes through the same steps as the
        // real aspects. It survives the erase because its pointA is the Moon, and it means the
        // Moon's list is never empty.
        entries.push_back(MoonSignChange(firstSlot));
        std::erase_if(entries, [](const AspectTableEntry& e) { return e.pointA != ptMoon; });
        // Turns the orb into a signed key, so separating orbs of 5 and 1 and applying orbs of 0.5
        // and 3 become -5, -1, 0.5 and 3. The list then runs from past aspects through the exact
        // moment to coming ones.
        for (AspectTableEntry& e : entries)
            e.orb = e.aspect < 0 ? -e.orb : e.orb;
    }
    const auto count = I16(static_cast<int>(entries.size()));
    // The sort counts from 1, so entry i - 1 has its key at index i and slot 0 stays unused. With
    // no entries both arrays still hold that one slot.
    std::vector<float> keys(At(count) + 1);
    std::vector<std::int16_t> index(At(count) + 1);
    for (int i = 1; i <= count; ++i) {
        keys[At(i)] = entries[At(i - 1)].orb;
        index[At(i)] = I16(i);
    }
    // Only the index is rearranged; the entries keep their places and are copied out in index
    // order afterwards.
    SortIndexBySingles(std::span<const float>(keys), index, count, VbFalse, 1);
    std::vector<AspectTableEntry> sorted;
    for (int i = 1; i <= count; ++i)
        sorted.push_back(entries[At(index[At(i)] - 1)]);
    const int s = moon ? MoonWindowStart(sorted, object.TextLines) : 1;
    // A start of 1 erases nothing, which also covers the empty list of a nearest aspects object.
    sorted.erase(sorted.begin(), sorted.begin() + (s - 1));
    return sorted;
}

// Draws a one-column heading table in row 1 and a body table of four columns per block from row 2
// on. Row numbers and row styles are shared by the tables of the page, which is why the body does
// not start again at row 1.
void DrawAspectsTable(int firstSlot, int secondSlot, int chartsOnPage, const PageObject& object,
                      const AspectFilterRule& filter)
{
    if (object.NumCharts < 2 || secondSlot == 0)
        secondSlot = firstSlot;
    const bool moon = ObjectTypeOf(object) == kMoonAspectsType;
    const AspectFonts fonts = CatalogAspectFonts();
    const std::int16_t blocks = BlocksOf(object);

    const std::int16_t heading = AddPageTable(1);
    SetTableColumn(heading, 1, 1.0f, 2, 1);
    BlockColumns c;
    // Three narrow columns for the two points and the aspect glyph, and one three times as wide
    // for the orb text.
    c.edges = {0, 1, 1, 1, 3};
    c.alignments = {0, 2, 2, 2, 2};
    c.separators = {0, 0, 0, 0, 1};
    const std::int16_t body = AspectBlockTable(4, blocks, c);
    const int perBlock = RowsPerBlock(object.TextLines, blocks);
    // One more than the rows of a block because row 1 holds the heading: 10 rows per block fill
    // rows 2 to 11. It must be set before the walk below copies it.
    BlockRowLimit() = I16(perBlock + 1);

    const std::string title = moon                      ? "MOON ASPECTS"
                              : secondSlot == firstSlot ? "ASPECTS"
                                                        : "SYNASTRY";
    const std::string text = ChartNumberedHeading(title, moon ? "" : "SYNASTRY", firstSlot,
                                                  secondSlot, chartsOnPage, object);
    AddTableCell(heading, 1, 1, text, fonts.text, 0, false);
    SetTableRowStyle(1, 1);

    const std::vector<AspectTableEntry> entries =
        AspectTableEntries(firstSlot, secondSlot, object, filter);
    RowWalk walk{1, 1, BlockRowLimit(), blocks};
    int previousRow = 0;
    bool previousSeparating = false;
    for (const AspectTableEntry& e : entries) {
        if (!walk.Next())
            break;
        // Styles the last separating row once the next entry turns out to be applying, marking
        // where the Moon's past aspects end. It waits until Next has succeeded, so nothing is
        // marked when the applying entry finds no room.
        if (moon && previousRow > 0 && previousSeparating && e.aspect > 0)
            SetTableRowStyle(I16(previousRow), 1);
        const auto row = I16(walk.row);
        // Maps a column of the block to a column of the table: column 3 of block 2 is (2 - 1) * 4
        // + 3 = 7.
        const auto col = [&](int k) { return I16((walk.block - 1) * 4 + k); };
        const int aspect = std::abs(e.aspect);
        // The entry's position is negative when separating, so its absolute value picks the
        // record. A position outside the set gives no record, and the cell gets a blank in colour
        // 0.
        const AspectRecord* record = aspect >= 1 && aspect <= CurrentAspectSet.Count
                                         ? &CurrentAspectSet.Record(aspect)
                                         : nullptr;
        // The Moon's list shows the Moon first and the other point (or the
        // sign) second; the others the earlier or the second chart's point.
        const int firstShown = moon ? e.pointA : e.pointB;
        const int secondShown = moon ? e.pointB : e.pointA;
        AddTableCell(body, row, col(1), TheGlyphSet->Point(I16(firstShown)), fonts.glyph,
                     PointColour(firstShown), false);
        AddTableCell(body, row, col(2), record ? AspectGlyphOf(*record, aspect) : " ", fonts.glyph,
                     record ? record->Colour : 0, false);
        // Here pointB is a sign number and not a point number, so it has to go through the sign
        // glyphs and sign colours. It is clamped to 0..14 before it indexes SignColours.
        if (e.signChange)
            AddTableCell(body, row, col(3), TheGlyphSet->Sign(e.pointB), fonts.glyph,
                         SignColours[At(std::clamp<int>(e.pointB, 0, 14))], false);
        else
            AddTableCell(body, row, col(3), TheGlyphSet->Point(I16(secondShown)), fonts.glyph,
                         PointColour(secondShown), false);
        // The Moon's separating orbs are negative keys, so the absolute value is shown and the
        // letter carries the direction: -3.5 with a negative aspect reads as 3.5 degrees followed
        // by S.
        const std::string orb =
            DegMinText(std::fabs(e.orb)) + " " + std::string(1, "AS"[e.aspect > 0 ? 0 : 1]);
        AddTableCell(body, row, col(4), orb, e.signChange ? fonts.boldText : fonts.text, 0, false);
        previousRow = walk.row;
        previousSeparating = e.aspect < 0;
    }
}

namespace {

// Number of places read from the object's column list, from 1 up. A code of 0 is an empty place
// and may stand between used ones.
constexpr int kColumnSlots = 64;

// Codes 9 to 11 show actual count, expected count and deviation as text, 12 to 14 show the same
// three as bars. Any of them makes the table run CountAspects and add a totals row.
bool IsCountCode(int code)
{
    return code >= 9 && code <= 14;
}

// Codes 5 and 6 are the applying and separating orbs of the luminaries, 7 and 8 those of the other
// points.
bool IsOrbCode(int code)
{
    return code >= 5 && code <= 8;
}

// Counts of the chart's aspects against those expected by chance.
struct AspectCounts {
    // The vectors are indexed by record position with slot 0 unused. They are empty in a default
    // object, so they may be read only after CountAspects has filled them.
    std::vector<int> actual;
    std::vector<float> expected, deviation;
    // The first two start at 1 so that the larger of them can divide bar lengths even when nothing
    // was counted.
    float maxActual = 1, maxExpected = 1, maxDeviation = 0;
    float totalActual = 0, totalExpected = 0;
};

// The one test for which aspects take part. Row counting, drawing and CountAspects all use it, so
// the block height agrees with the rows written. In orb mode 2 an enabled aspect must also be a
// sign multiple.
bool Listed(const AspectSet& set, int aspect)
{
    const AspectRecord& r = set.Record(aspect);
    return r.Enabled && (set.OrbMode != 2 || IsSignMultipleAspect(r.Number));
}

int ChartClassOf(int slot)
{
    return slot >= 1 ? ChartSlot(slot).Chart.ChartClass : 0;
}

// Counts hits per aspect first, then compares them with the expected hits and gathers maxima and
// totals. Aspects that are not listed keep 0 for expected and deviation and stay out of the
// totals.
AspectCounts CountAspects(int firstSlot, int secondSlot)
{
    const AspectSet& set = CurrentAspectSet;
    AspectCounts c;
    c.actual.assign(At(set.Count) + 1, 0);
    c.expected.assign(At(set.Count) + 1, 0);
    c.deviation.assign(At(set.Count) + 1, 0);
    ChartAspectRequest request;
    request.maxOrb = 99;
    request.uniquePairs = firstSlot == secondSlot;
    for (const CollectedAspect& a :
         CollectChartAspects(firstSlot, secondSlot, request, ReportPointSelection)) {
        // Applying and separating hits fall into the same counter, since only the sign of the
        // position differs.
        const int n = std::abs(a.aspect);
        if (n >= 1 && n <= set.Count)
            ++c.actual[At(n)];
    }
    int orbClass = ChartClassOf(firstSlot);
    const int secondClass = ChartClassOf(secondSlot);
    // A second chart of class 2 or 3 decides the orb column; otherwise the first chart does.
    if (secondClass == 2 || secondClass == 3)
        orbClass = secondClass;
    const int orbColumn = OrbColumnByChartClass(orbClass);
    const int charts = firstSlot == secondSlot ? 1 : 2;
    // The set's last two records are the declination aspects and are left out of the comparison.
    for (int k = 1; k <= set.Count - 2; ++k) {
        if (!Listed(set, k))
            continue;
        const float expected = ExpectedAspectHits(k, charts, orbColumn);
        const auto actual = static_cast<float>(c.actual[At(k)]);
        c.expected[At(k)] = expected;
        // A fraction of the expected count: 6 hits against 4 expected give 0.5, and 3 against 4
        // give -0.25. No hits give -1, the lowest value possible; an expected count of 0 gives 0
        // instead of a division by zero.
        c.deviation[At(k)] = expected > 0 ? (actual - expected) / expected : 0;
        c.maxActual = std::max(c.maxActual, actual);
        c.maxExpected = std::max(c.maxExpected, expected);
        c.maxDeviation = std::max(c.maxDeviation, c.deviation[At(k)]);
        c.totalActual += actual;
        c.totalExpected += expected;
    }
    return c;
}

std::string AngleText(double value, bool withSeconds)
{
    return FormatSignedDMS(value, 0, 1, VbTrue, ToVbBool(!withSeconds), VbFalse, VbFalse, VbFalse,
                           VbFalse);
}

std::string DeviationText(float deviation)
{
    // The part before the semicolon serves zero and positive values, the other negative ones, and
    // the percent sign multiplies by 100: 0.5 becomes +50%, -0.25 becomes -25% and 0 becomes +0%.
    return Format(deviation, "+0%;-0%");
}

// One cell to draw: the column code, the aspect's record position, and ordinary, which is false
// for the set's last two records, for which no counts are made.
struct FlexibleCell {
    int code = 0;
    int aspect = 0;
    bool ordinary = true;
};

void AddFlexibleCell(std::int16_t table, std::int16_t row, std::int16_t column,
                     const FlexibleCell& cell, const AspectCounts& counts, int orbColumn,
                     const AspectFonts& fonts)
{
    const AspectSet& set = CurrentAspectSet;
    const AspectRecord& r = set.Record(cell.aspect);
    // The lowest bit of the orb mode means that orbs depend on the planets, so codes 7 and 8 have
    // no single value to show and print "Varies".
    const bool planetOrbs = (set.OrbMode & 1) != 0;
    const auto k = At(cell.aspect);
    // Actual and expected bars share one scale so that their lengths can be compared: with maxima
    // of 6 and 4, a count of 3 fills half its cell in either column.
    const float scale = std::max(counts.maxActual, counts.maxExpected);
    switch (cell.code) {
    case 1:
        AddTableCell(table, row, column, AspectGlyphOf(r, cell.aspect), fonts.boldGlyph, r.Colour,
                     false);
        break;
    case 2:
        AddTableCell(table, row, column, TrimBlanks(r.Abbreviation), fonts.text, r.Colour, false);
        break;
    case 3: {
        std::string name = TrimBlanks(r.Name);
        // Names of up to 12 characters stay whole; longer ones keep their first 11 and end in two
        // dots.
        if (name.size() > 12)
            name = name.substr(0, 11) + "..";
        AddTableCell(table, row, column, name + " ", fonts.text, r.Colour, false);
        break;
    }
    case 4:
        AddTableCell(table, row, column, AngleText(r.Angle, false), fonts.text, 0, false);
        break;
    case 5:
    case 6:
    case 7:
    case 8: {
        const OrbPhase phase = cell.code == 5 || cell.code == 7 ? opApplying : opSeparating;
        const OrbKind kind = cell.code <= 6 ? okLuminary : okOther;
        const std::string text = planetOrbs && kind == okOther
                                     ? "Varies"
                                     : AngleText(r.Orb(phase, kind, orbColumn), true);
        AddTableCell(table, row, column, text, fonts.text, 0, false);
        break;
    }
    case 9:
        if (cell.ordinary)
            AddTableCell(table, row, column, Format(counts.actual[k], "0"), fonts.text, 0, false);
        break;
    case 10:
        if (cell.ordinary)
            AddTableCell(table, row, column, Format(counts.expected[k], "0.0"), fonts.text, 0,
                         false);
        break;
    case 11:
        if (cell.ordinary)
            AddTableCell(table, row, column, DeviationText(counts.deviation[k]), fonts.text,
                         counts.deviation[k] < 0 ? kRed : 0, false);
        break;
    case 12:
        if (cell.ordinary)
            AddTableGraphic(1, row, column, kYellow, static_cast<float>(counts.actual[k]) / scale);
        break;
    case 13:
        if (cell.ordinary)
            AddTableGraphic(1, row, column, kCyan, counts.expected[k] / scale);
        break;
    case 14:
        if (!cell.ordinary)
            break;
        // Positive deviations are divided by the largest one, but by no less than 1, so small ones
        // do not fill the cell: 0.5 draws as 0.5 when the largest is 0.5 and as 0.25 when it is 2.
        // Negative deviations already lie between -1 and 0 and need no scaling.
        if (counts.deviation[k] >= 0)
            AddTableGraphic(2, row, column, kGreen,
                            counts.deviation[k] / std::max(counts.maxDeviation, 1.0f));
        else
            AddTableGraphic(2, row, column, kLightRed, counts.deviation[k]);
        break;
    default:
        // An unknown column code shows a mark in each row instead of leaving the column blank.
        AddTableCell(table, row, column, "!", fonts.text, 0, false);
        break;
    }
}

// Only the glyph column and the three number columns have a total; any other code leaves its cell
// empty.
void AddTotalsCell(std::int16_t table, std::int16_t row, std::int16_t column, int code,
                   const AspectCounts& counts, const AspectFonts& fonts)
{
    if (code == 1) {
        AddTableCell(table, row, column, "All", fonts.text, 0, false);
    } else if (code == 9) {
        AddTableCell(table, row, column, Format(counts.totalActual, "0"), fonts.text, 0, false);
    } else if (code == 10) {
        AddTableCell(table, row, column, Format(counts.totalExpected, "0.0"), fonts.text, 0, false);
    } else if (code == 11) {
        // Worked out from the totals and not as a mean of the rows: 30 hits against 25 expected
        // give +20%.
        const float d = counts.totalExpected > 0
                            ? (counts.totalActual - counts.totalExpected) / counts.totalExpected
                            : 0;
        AddTableCell(table, row, column, DeviationText(d), fonts.text, d < 0 ? kRed : 0, false);
    }
}

} // namespace

// Sizes the blocks from a row count made in advance, then fills rows with the same tests. A change
// to what is drawn has to be made in the counting as well, or rows would be missing or left empty.
void DrawAspectsFlexibleTable(int firstSlot, int secondSlot, const PageObject& object)
{
    if (secondSlot == 0)
        secondSlot = firstSlot;
    // Reports run after the page start from the object's modulus.
    LeaveReportModulus(ObjectModulus(object.Modulus));
    std::vector<int> codes;
    int widthSum = 0;
    for (std::int16_t i = 1; i <= kColumnSlots; ++i) {
        const int code = object.PL_Columns(i);
        if (code == 0)
            continue;
        codes.push_back(code);
        widthSum += AspectTableColumn(I16(code)).width;
    }
    // Leaves before the first table is added, so an object without usable columns puts nothing on
    // the page.
    if (codes.empty() || widthSum == 0)
        return;
    const AspectSet& set = CurrentAspectSet;
    const auto has = [&codes](bool (*test)(int)) {
        return std::any_of(codes.begin(), codes.end(), test);
    };
    const bool countColumn = has(IsCountCode);
    const bool orbColumnShown = has(IsOrbCode);
    const int n = static_cast<int>(codes.size());
    const std::int16_t blocks = BlocksOf(object);

    // One condition decides both how many rows the declination aspects
    // take and whether they are drawn.
    const bool declinationRows = orbColumnShown && !set.TrueBody && !countColumn;
    int rows = 0;
    for (int k = 1; k <= set.Count - 2; ++k)
        rows += Listed(set, k) ? 1 : 0;
    // The totals row needs a place of its own in the block height. It and the declination rows
    // exclude each other, because count columns switch the latter off.
    if (countColumn)
        ++rows;
    else if (declinationRows)
        for (int k = std::max(1, set.Count - 1); k <= set.Count; ++k)
            rows += Listed(set, k) ? 1 : 0;
    BlockRowLimit() = I16(RowsPerBlock(rows, blocks) + 1);

    BlockColumns c;
    c.edges.assign(At(n) + 1, 0);
    c.alignments.assign(At(n) + 1, 2);
    c.separators.assign(At(n) + 1, 1);
    // The last column of a block gets separator 2, and the repeat carries this to the end of each
    // block.
    c.separators[At(n)] = 2;
    for (int i = 1; i <= n; ++i)
        c.edges[At(i)] = AspectTableColumn(I16(codes[At(i - 1)])).width;
    const std::int16_t heading = AspectBlockTable(n, blocks, c);
    // The copy takes over the heading's column layout, so both tables line up. It has to be made
    // before the name column is changed for the body alone.
    const std::int16_t body = CopyPageTable(heading);
    for (int b = 0; b < blocks; ++b)
        for (int i = 1; i <= n; ++i)
            if (codes[At(i - 1)] == 3) {
                const auto col = I16(b * n + i);
                // Changes only the alignment, to 0 for aspect names; the edge, cumulative by now,
                // and the separator are handed back unchanged.
                SetTableColumn(body, col, c.edges[At(col)], 0, c.separators[At(col)]);
            }

    const AspectFonts fonts = CatalogAspectFonts();
    const bool planetOrbs = (set.OrbMode & 1) != 0;
    for (int b = 0; b < blocks; ++b)
        for (int i = 1; i <= n; ++i) {
            const int code = codes[At(i - 1)];
            std::string text = AspectTableColumn(I16(code)).shortHeading;
            // When orbs depend on the planets, the first two orb columns get headings of their
            // own, while the other two keep theirs over "Varies".
            if (planetOrbs && code == 5)
                text = "Bas-A";
            else if (planetOrbs && code == 6)
                text = "Bas-S";
            AddTableCell(heading, 1, I16(b * n + i), text, fonts.text, 0, false);
        }
    SetTableRowStyle(1, 1);

    // Without a count column the empty result is passed on; no cell reads its vectors then, since
    // only codes 9 to 14 do.
    const AspectCounts counts = countColumn ? CountAspects(firstSlot, secondSlot) : AspectCounts{};
    const int orbColumn = OrbColumnByChartClass(ChartClassOf(firstSlot));
    const int last = declinationRows ? set.Count : set.Count - 2;
    RowWalk walk{1, 1, BlockRowLimit(), blocks};
    int lastRow = 0;
    for (int k = 1; k <= last; ++k) {
        if (!Listed(set, k))
            continue;
        if (!walk.Next())
            break;
        for (int i = 1; i <= n; ++i) {
            const FlexibleCell cell{codes[At(i - 1)], k, k <= set.Count - 2};
            AddFlexibleCell(body, I16(walk.row), I16((walk.block - 1) * n + i), cell, counts,
                            orbColumn, fonts);
        }
        lastRow = walk.row;
    }
    if (!countColumn)
        return;
    // A row style is set by row number without a block, so the line above the totals is drawn only
    // when there is a single block.
    if (blocks == 1 && lastRow > 0)
        SetTableRowStyle(I16(lastRow), 1);
    // The totals follow the last aspect and can open a new block. If the walk above ran out of
    // room, this returns false again and the totals are dropped.
    if (!walk.Next())
        return;
    for (int i = 1; i <= n; ++i)
        AddTotalsCell(body, I16(walk.row), I16((walk.block - 1) * n + i), codes[At(i - 1)], counts,
                      fonts);
}

void FillAspectsTableObject(int firstSlot, int secondSlot, int chartsOnPage,
                            const PageObject& object, const ReportSettings& settings,
                            const AspectFilterRule& filter)
{
    if (object.NumCharts < 2 || secondSlot == 0)
        secondSlot = firstSlot;
    // Made after the second slot is settled, because it prepares the point selection for exactly
    // these slots. It has to stay alive until the drawing returns, since the collection reads that
    // selection.
    const ObjectPointSelection points(firstSlot, secondSlot, settings);
    DrawAspectsTable(firstSlot, points.SecondShown(firstSlot, secondSlot), chartsOnPage, object,
                     filter);
}

void FillAspectsFlexibleObject(int firstSlot, int secondSlot, const PageObject& object,
                               const ReportSettings& settings)
{
    // Only a slot of 0 falls back to the first chart here; the object's number of charts plays no
    // part, unlike in the aspects list.
    if (secondSlot == 0)
        secondSlot = firstSlot;
    const ObjectPointSelection points(firstSlot, secondSlot, settings);
    DrawAspectsFlexibleTable(firstSlot, points.SecondShown(firstSlot, secondSlot), object);
}

} // namespace zn
