// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/points_list.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "calc/chart/coordinates.h"
#include "calc/chart/extra_bodies.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/extra_points.h"
#include "calc/search/stationary_points.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/tables/colour_files.h"
#include "core/tables/planet_order.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/text/path_text.h"
#include "core/text/sorting.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_class.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/points_list_cells.h"
#include "pages/tables/table_columns.h"
#include "pages/tables/table_parts.h"
#include "platform/paths.h"
#include "platform/program_state.h"
#include "reports/text/arabic_part_calc.h"
#include "reports/text/extra_point_files.h"
#include "reports/text/extra_point_sources.h"
#include "reports/text/fixed_star_files.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Builds the table of a points list in the current page table model. The object's column codes
// give the title, heading and body tables; one row record per point is then gathered from the
// chart or from a list file. Each record becomes one pending cell per column, whole rows are
// sorted there, and the result is placed in blocks side by side. The tables and headings are added
// before the rows are known, so they stay in the model when the list turns out empty or is just
// measured. Fonts, glyphs and report slots are program-wide state.
constexpr double kHour = 1.1408e-6; // Julian centuries

// Entry 0 of codes is a placeholder and is skipped, so the vector must hold at least that entry.
// Both ends of the range count.
bool Has(const std::vector<std::int16_t>& codes, int from, int to)
{
    return std::any_of(codes.begin() + 1, codes.end(),
                       [&](std::int16_t c) { return c >= from && c <= to; });
}

bool HasAny(const std::vector<std::int16_t>& codes, std::initializer_list<int> wanted)
{
    return std::any_of(wanted.begin(), wanted.end(), [&](int w) { return Has(codes, w, w); });
}

// A text in the glyph font takes the glyph set's degree mark: the font's own
// codes are not UTF-8, and the two bytes of the text's mark would draw as two
// glyphs.
std::string ForFont(std::string text, std::int16_t font)
{
    // The index is tested first, so the catalogue is asked only for indexes from 1 up. Text in
    // another font keeps its UTF-8 mark.
    if (font < 1 || TheFontManager->Catalog(font).Name() != TheFontManager->StdTTFont())
        return text;
    static const std::string kDegree = "\xC2\xB0";
    const std::string mark = TheGlyphSet->Degree();
    for (size_t at = text.find(kDegree); at != std::string::npos; at = text.find(kDegree, at)) {
        text.replace(at, kDegree.size(), mark);
        // The search goes on behind the inserted mark, so a mark that itself held the two bytes
        // would not be replaced again without end.
        at += mark.size();
    }
    return text;
}

// The list file of kinds 60 to 64 with its folder, without extension.
std::string ListFile(int kind, const PageObject& object, const ReportSettings& settings)
{
    // The object's own file name wins; the settings supply a name for the kind only when it is
    // blank.
    std::string f = TrimBlanks(StripAtNull(object.GenericFile));
    if (f.empty()) {
        switch (kind) {
        case 60:
            f = settings.AstFileName;
            break;
        case 61:
            f = settings.PartsFileName;
            break;
        case 62:
            f = settings.StarFileName;
            break;
        case 63:
            f = settings.ElemFileName;
            break;
        default:
            f = settings.ExtraFileName;
            break;
        }
    }
    // A name that brings its own folder is kept as it is. The folder is joined without a
    // separator, so the folder entry has to end in one.
    if (FolderOf(f).empty())
        f = FolderPaths[fpPointsColors] + f;
    return f;
}

const char* ListExtension(int kind)
{
    switch (kind) {
    case 60:
        return ".ast";
    case 61:
        return ".arp";
    case 62:
        return ".fst";
    case 63:
        return ".dat";
    default:
        return ".pte";
    }
}

const char* ListTitle(int kind)
{
    switch (kind) {
    case 60:
        return "Asteroids: ";
    case 61:
        return "Parts: ";
    case 62:
        return "Stars: ";
    case 63:
        return "Bodies: ";
    default:
        return "Extra Ring: ";
    }
}

// The rows of a chart's points, in planet order, of the report selection.
void ChartPointRows(int slot, std::vector<PointsListRow>& rows, const PointsListContext& list)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    for (int i = 1; i <= PointCount; ++i) {
        const int p = PointInPlanetOrder(i);
        // The range test comes before the selection test because p indexes the chart's arrays and
        // the name tables below.
        if (p < 1 || p > kMaxPoints || !ReportPointSelection.Selected(p, 1))
            continue;
        PointsListRow row;
        row.Number = p;
        row.Position = GetPointRecord(chart, p);
        row.Position.distanceSpeed = 0;
        row.RightAscension = chart.RightAscension[static_cast<size_t>(p)];
        row.Declination = chart.Declination[static_cast<size_t>(p)];
        row.Symbol = TheGlyphSet->Point(static_cast<std::int16_t>(p));
        row.Abbreviation = TrimTrailingBlanks(PointAbbreviations[static_cast<size_t>(p)]);
        row.Name = TrimTrailingBlanks(PointNames[static_cast<size_t>(p)]);
        row.Colour = PointColours[static_cast<size_t>(p)];
        row.BoldSymbolFont = list.BoldSymbolFont;
        row.SymbolFont = list.SymbolFont;
        rows.push_back(row);
    }
}

// A star's position for the chart: right ascension, declination, longitude
// in the chart's zodiac and latitude.
void StarPosition(const CalcChartSlot& chart, const FixedStarRecord& star, PointsListRow& row)
{
    const StarCatalogueValues& s = star.StarData;
    double lon = 0, lat = 0;
    // Right ascension and declination are written straight into the row; longitude and latitude go
    // through locals because the longitude still needs the zodiac offset.
    CalcStarPos(s.rightAscension, s.declination, s.properMotionRA, s.properMotionDeclination,
                s.parallax, chart.EphemerisJulianDay, chart.Longitude[3], row.RightAscension,
                row.Declination, lon, lat);
    row.Position = PointRecord{};
    // The offset can carry the sum past the circle, so it is wrapped: 350 with an offset of 15
    // gives 365 and is stored as 5.
    row.Position.longitude = ModReal(lon + chart.ZodiacOffset, 360);
    row.Position.latitude = lat;
}

bool StarRows(int slot, const std::string& path, std::vector<PointsListRow>& rows,
              const PointsListContext& list)
{
    // The count goes in with its present value and is stored back only after a successful load, so
    // a failure returns before StarCount is assigned here.
    std::int16_t count = FixedStars.StarCount;
    bool failed = false;
    LoadFixedStarFile(path, FixedStars.LoadedStarFile, count, failed);
    if (failed)
        return false;
    FixedStars.StarCount = count;
    const CalcChartSlot& chart = ChartSlot(slot);
    // Stars are numbered from 1, so the record vector must be larger than i; the second test stops
    // the loop if the count exceeds the records held.
    for (int i = 1; i <= count && static_cast<size_t>(i) < FixedStars.StarRecord.size(); ++i) {
        const FixedStarRecord& star = FixedStars.StarRecord[static_cast<size_t>(i)];
        PointsListRow row;
        row.Number = i;
        row.Symbol = "*" + std::to_string(i);
        row.Name = TrimBlanks(StripAtNull(star.StarName));
        // Cuts the name to its first seven bytes; a shorter or empty name is taken whole.
        row.Abbreviation = row.Name.substr(0, 7);
        row.BoldSymbolFont = list.BoldSymbolFont;
        row.SymbolFont = list.SymbolFont;
        StarPosition(chart, star, row);
        rows.push_back(row);
    }
    return true;
}

// Kinds 60, 61, 63 and 64: the entries of the file, each placed in the chart;
// an entry without a position is left out.
bool ExtraRows(int kind, int slot, const std::string& path, std::vector<PointsListRow>& rows,
               const PointsListContext& list)
{
    // Parts are computed from their file by the object's rulerships; the
    // other lists read the program's loaded files.
    std::optional<ArabicPartSources> parts;
    // The part source lives in this function and files refers to it below, so it must outlast the
    // CalcExtraPoints calls in the loop. For the other kinds it stays empty and files refers to
    // the loaded files.
    if (kind == 61)
        parts.emplace(list.Rulership, list.Settings->calc);
    ExtraPointFiles& files = parts ? *parts : LoadedExtraPointFiles();
    std::vector<ExtraPointEntry> entries;
    std::vector<ExtraPointRecord> records;
    const std::string base = FileNameOf(NameWithoutExtension(path));
    if (kind == 60 || kind == 61) {
        std::vector<std::string> first, second;
        // The output arguments are swapped between the two loaders, so the asteroid loader's
        // second list lands in first. Both lists count from 1, which is why the number of entries
        // is the size less one.
        const bool loaded = kind == 60 ? files.AsteroidSelection(path, second, first)
                                       : files.ArabicPartNames(path, first, second);
        if (!loaded)
            return false;
        BuildExtraPointEntries(kind == 60 ? epAsteroid : epArabicPart, kind == 60 ? "a" : "p", base,
                               static_cast<int>(first.size()) - 1, first, second, entries);
    } else if (kind == 63) {
        int status = 0;
        LoadBodiesFile(path, status);
        if (status != 0)
            return false;
        // The loaded body lists start at 0, while the entry builder is fed lists that start at 1,
        // so an empty string is put in front of each.
        std::vector<std::string> names{std::string()}, abbreviations{std::string()};
        names.insert(names.end(), LoadedBodiesFile.names.begin(), LoadedBodiesFile.names.end());
        abbreviations.insert(abbreviations.end(), LoadedBodiesFile.abbreviations.begin(),
                             LoadedBodiesFile.abbreviations.end());
        BuildExtraPointEntries(epExtraBody, "x", base,
                               static_cast<int>(LoadedBodiesFile.bodies.size()), names,
                               abbreviations, entries);
    } else {
        std::int32_t count = 0;
        ReadExtraPointsFile(path, records, count, GlyphsOfTheGlyphSet());
        // The placeholder at 0 keeps entries and records in step, and the loop below relies on
        // this when it looks up records[e]. A file that yields no records gives no rows, and the
        // caller then returns 0 just as after a failed load.
        entries.assign(1, ExtraPointEntry{});
        for (int k = 1; k <= count && static_cast<size_t>(k) < records.size(); ++k)
            entries.push_back(ExtraPointEntryOf(records[static_cast<size_t>(k)]));
    }
    const CalcChartSlot& chart = ChartSlot(slot);
    const ExtraPointGlyphs glyphs = GlyphsOfTheGlyphSet();
    for (size_t e = 1; e < entries.size(); ++e) {
        ExtraPointEntry entry = entries[e];
        PointsListRow row;
        CalcExtraPoints(slot, entry, row.Position, list.Settings->calc, &files);
        // A negative longitude means the entry has no position. The row number stays that of the
        // file entry, so numbers can have gaps: if entry 2 is left out, the rows are numbered 1
        // and 3.
        if (row.Position.longitude < 0)
            continue;
        row.Number = static_cast<int>(e);
        row.Symbol = entry.tag;
        row.Abbreviation = entry.code;
        row.Name = entry.label;
        row.BoldSymbolFont = list.BoldSymbolFont;
        row.SymbolFont = list.SymbolFont;
        // For extra ring entries the record's own glyph, short name and name take precedence, and
        // the generated description fills whichever is blank. The other kinds leave records empty.
        if (kind == 64 && e < records.size()) {
            const ExtraPointRecord& r = records[e];
            std::string name, shortName, glyph;
            DescribeExtraPoint(r, name, shortName, glyph, glyphs);
            // Only trailing blanks are cut, so leading ones in a glyph text survive.
            const std::string ownGlyph = TrimTrailingBlanks(r.glyph);
            row.Symbol = ownGlyph.empty() ? glyph : ownGlyph;
            row.Abbreviation =
                TrimBlanks(r.shortName).empty() ? shortName : TrimBlanks(r.shortName);
            row.Name = TrimBlanks(r.name).empty() ? name : TrimBlanks(r.name);
            row.Colour = r.glyphColour;
            const std::string font = TrimTrailingBlanks(r.glyphFont);
            // A font named in the record replaces both symbol fonts for this row alone; the other
            // rows keep those of the list.
            if (!font.empty()) {
                row.BoldSymbolFont = TheFontManager->CatalogFont(font, kTableFontSize, true, true);
                row.SymbolFont = TheFontManager->CatalogFont(font, kTableFontSize, false, true);
            }
        }
        // The conversion to the equator needs a longitude counted from the equinox, so the zodiac
        // offset is taken off again: 10 with an offset of -24 goes in as 34. The list's obliquity
        // sine and cosine must be set before this function is called.
        EclipticToEquatorial(row.Position.longitude - chart.ZodiacOffset, row.Position.latitude,
                             list.SinObliquity, list.CosObliquity, row.RightAscension,
                             row.Declination);
        rows.push_back(row);
    }
    return true;
}

// Sets the time, zodiac offset and Sun positions that the node columns use. The list keeps a
// pointer to the caller's file object, which must therefore outlive the making of the cells; if
// the file does not open, the pointer is left as it was.
void PrepareNodes(int slot, PointsListContext& list, NodeParameterFile& file)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    list.T = JulianCenturies1900(chart.EphemerisJulianDay);
    list.NodeOffset = chart.Chart.Zodiac == 1
                          ? chart.ZodiacOffset
                          : ZodiacOffsetForChart(slot, list.T, list.Settings->calc);
    SunLongitudeDistance(list.T, list.NodeOffset, list.SunLongitude1, list.SunDistance1);
    // The Sun is computed a second time one hour later, an hour being 1 / (24 * 36525) = 1.1408e-6
    // of a Julian century.
    SunLongitudeDistance(list.T + kHour, list.NodeOffset, list.SunLongitude2, list.SunDistance2);
    if (file.Open(FolderPaths[fpProgram] + kNodeParameterFileName))
        list.Nodes = &file;
}

void PrepareStations(int slot, PointsListRow& row, const ReportSettings& settings)
{
    CalcChartSlot& chart = ChartSlot(slot);
    // A reference into the chart slot, so the station data filled in next stays with the chart,
    // and the row takes a copy after the fill. The row number indexes the cache and so must be a
    // chart point's number.
    StationCacheRecord& record = chart.StationCache[static_cast<size_t>(row.Number)];
    FillPointStationData(slot, row.Number, record, true, settings.calc);
    row.Station = record;
    row.HasStations = record.CanStation != 0;
    StationSettings s;
    s.Method = settings.StationMethod;
    s.TimeOrbDays = settings.StationTimeOrbDays;
    s.AngleOrbDegs = settings.StationAngleOrbDegs;
    s.MinAbsDailyRate = settings.StationMinAbsDailyRate;
    s.RatioOfAvgSpeed = settings.StationRatioOfAvgSpeed;
    std::int16_t nearer = 0;
    double days = 0;
    // The two outputs nearer and days are required by the call but not used here.
    row.Stationary = IsPointStationary(slot, row.Number, nearer, days, s, settings.calc);
}

// Reorders whole rows of the pending list by the key column.
std::vector<std::int16_t> SortedRows(int rows, int n, int sortCode, bool byText,
                                     const std::vector<std::int16_t>& codes)
{
    // The result maps a place in the shown list to a row of the pending list, both counted from 1.
    // It starts as the identity, with entry 0 unused.
    std::vector<std::int16_t> order(static_cast<size_t>(rows) + 1);
    for (int t = 0; t <= rows; ++t)
        order[static_cast<size_t>(t)] = static_cast<std::int16_t>(t);
    // The first column serves as the key when the sort code is not among the columns shown.
    int column = 1;
    for (int c = 1; c <= n; ++c)
        if (codes[static_cast<size_t>(c)] == sortCode) {
            column = c;
            break;
        }
    std::vector<float> values(static_cast<size_t>(rows) + 1);
    std::vector<std::string> texts(static_cast<size_t>(rows) + 1);
    for (int t = 1; t <= rows; ++t) {
        // Pending rows lie one after another with n cells each: for row 3, key column 2 and n = 4
        // the cell is (3 - 1) * 4 + 2 - 1 = 9.
        const size_t cell = static_cast<size_t>((t - 1) * n + column - 1);
        // The pending list drops cells past its limit, so a long list may end early; rows without
        // a key cell keep the value 0 and an empty text.
        if (cell >= PendingCells().size())
            break;
        values[static_cast<size_t>(t)] = PendingCells()[cell].SortValue;
        std::string key = PendingCells()[cell].SortText;
        // Lower case makes the order ignore capitals. The unsigned parameter matters because
        // std::tolower is undefined for negative char values.
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        texts[static_cast<size_t>(t)] = key;
    }
    if (byText)
        CombSortIndexStrings(texts, order, 1, static_cast<std::int16_t>(rows));
    else
        CombSortIndexSingles(values, order, 1, static_cast<std::int16_t>(rows));
    return order;
}

} // namespace

// The callables hold a reference to the present glyph set, so the result must not be used after
// that set is gone or replaced. Without a glyph set they are left unset.
ExtraPointGlyphs GlyphsOfTheGlyphSet()
{
    ExtraPointGlyphs g;
    if (!TheGlyphSet)
        return g;
    const GlyphSet& set = *TheGlyphSet;
    g.point = [&set](std::int16_t p) { return set.Point(p); };
    g.midpoint = [&set](std::int16_t a, std::int16_t b) { return set.Midpoint(a, b); };
    g.extraChar = [&set](std::int16_t e) { return set.ExtraChar(e); };
    g.extraCharUpdate = [&set](std::string& glyph) { return set.ExtraCharUpdate(glyph); };
    g.spiritGlyph = set.SpiritGlyph();
    return g;
}

// Returns the number of rows, including a continuation row, or 0 when there are no columns, no
// points or no readable file. Measuring runs through loading and capping so that the count agrees
// with a real fill, but it still adds tables, title and headings to the current model.
std::int16_t DrawPointsList(int slot, const PageObject& object, bool measuring,
                            const ReportSettings& settings)
{
    // An object without a class is treated as kind 10, the chart's own points.
    const int kind = object.POClass() ? object.POClass()->ObjectType : 10;
    // Slot 64 holds the sort code; 0 leaves the rows in the order they were gathered. The codes
    // tested next sort by the cell's sort text, the rest by its sort value.
    const int sortCode = object.PL_Columns(64);
    const bool byText = sortCode == 1 || sortCode == 2 || sortCode == 3 || sortCode == 26 ||
                        sortCode == 27 || sortCode == 28;
    // Columns: the codes up to the first empty slot.
    std::vector<std::int16_t> codes{0};
    // Entry 0 is a placeholder in these arrays, so their indexes match the table columns, which
    // count from 1.
    std::vector<float> widths{0};
    float total = 0;
    for (std::int16_t s = 1; s <= 64 && object.PL_Columns(s) != 0; ++s) {
        const auto code = static_cast<std::int16_t>(object.PL_Columns(s));
        codes.push_back(code);
        const float w = PointTableColumn(code).width;
        widths.push_back(w);
        total += w;
    }
    const auto n = static_cast<std::int16_t>(codes.size() - 1);
    // Relative widths that add up to nothing cannot be turned into fractions of the object's
    // width.
    if (n == 0 || total == 0)
        return 0;
    // At least one block, because the row count is divided by this below.
    const auto blocks = static_cast<std::int16_t>(std::max<int>(1, object.HorzBlocks));
    std::vector<std::int16_t> alignments{0}, separators{0};
    int column42 = 0;
    for (int c = 1; c <= n; ++c) {
        const int code = codes[static_cast<size_t>(c)];
        const bool left =
            code == 3 || code == 4 || code == 27 || code == 28 || (code >= 42 && code <= 46);
        alignments.push_back(left ? 0 : 2);
        // A double rule closes the last column of a block and sets neighbouring blocks apart; the
        // others get a single one.
        separators.push_back(c == n ? 2 : 1);
        if (code == 42)
            column42 = c;
    }
    // kinds is repeated over the blocks for the headings, while codes stays one block long for the
    // loops that make and place cells.
    std::vector<std::int16_t> kinds = codes;
    // Repeating must come first, since normalising expects entries for all blocks: widths 1 and 3
    // in two blocks become 1, 3, 1, 3 before they turn into right edges.
    RepeatTableColumns(n, blocks, widths, alignments, separators, kinds);
    NormaliseColumnWidths(n, blocks, widths);
    // widths holds right edges by now, so this moves one edge by 0.014 of the object's width and
    // leaves the others in place.
    if (column42 > 0)
        widths[static_cast<size_t>(column42)] += 0.014f;

    const std::int16_t titleTable = AddPageTable(1);
    SetTableColumn(titleTable, 1, 1.0f, 2, 1);
    const auto columns = static_cast<std::int16_t>(n * blocks);
    const std::int16_t headingTable = AddPageTable(columns);
    for (std::int16_t c = 1; c <= columns; ++c)
        SetTableColumn(headingTable, c, widths[static_cast<size_t>(c)], 2,
                       separators[static_cast<size_t>(c)]);
    // Headings are centred throughout. The body takes over the same edges and rules, and only its
    // columns that are not centred are set again.
    const std::int16_t bodyTable = CopyPageTable(headingTable);
    for (std::int16_t c = 1; c <= columns; ++c)
        if (alignments[static_cast<size_t>(c)] != 2)
            SetTableColumn(bodyTable, c, widths[static_cast<size_t>(c)],
                           alignments[static_cast<size_t>(c)], separators[static_cast<size_t>(c)]);

    PointsListContext list;
    list.Slot = slot;
    list.Kind = kind;
    list.Settings = &settings;
    // The object's rulership system serves this list alone.
    list.Rulership =
        ClampInt(object.Rulerships, 1, std::max<std::int16_t>(1, RulershipSystemCount));
    // A modulus of 0 stands for the full circle.
    list.Modulus = object.Modulus == 0 ? 360.0f : object.Modulus;
    // Counts the digits before the decimal point: 360 gives a logarithm of about 2.56, so 2 + 1 =
    // 3. The added 0.01 keeps exact powers of ten on the right side, so 10 gives 2.
    list.ModulusDigits = static_cast<int>(Int(std::log10(std::fabs(list.Modulus + 0.01)))) + 1;

    if (!TheFontManager)
        CreateFontManager();
    if (!TheGlyphSet)
        CreateGlyphSet();
    // With one of these columns present the whole list's text is set in the glyph font, and
    // ForFont then adapts the degree marks.
    const bool zodiacText =
        HasAny(codes, {4, 17, 19, 21, 22, 42, 49, 50, 55, 56, 57}) || Has(codes, 34, 37);
    list.TextFont = TheFontManager->CatalogFont(zodiacText ? TheFontManager->StdTTFont() : "",
                                                kTableFontSize, false, false);

    std::string path;
    std::string title;
    // Chart points get a title only if the object names a points file and the settings do not
    // suppress it; file lists are titled with their file name.
    if (kind == 10) {
        const std::string points = TrimBlanks(StripAtNull(object.PointsFile(1)));
        if (!points.empty() && !settings.SkipPointsListHeader)
            title = FileNameOf(points + ".pts");
    } else {
        path = ListFile(kind, object, settings);
        title = std::string(ListTitle(kind)) + FileNameOf(path + ListExtension(kind));
    }
    // The headings stand in row 1, or in row 2 below a title. The body starts under this row in
    // each block.
    std::int16_t headingRows = 1;
    if (!title.empty()) {
        AddTableCell(titleTable, 1, 1, title, list.TextFont, 0, false);
        headingRows = 2;
    }
    for (std::int16_t c = 1; c <= columns; ++c) {
        const int code = kinds[static_cast<size_t>(c)];
        std::string text = PointTableColumn(static_cast<std::int16_t>(code)).shortHeading;
        // This column is headed by the modulus itself in place of the fixed heading.
        if (code == 16)
            text = FormatSignedDMS(list.Modulus, 0, std::max(1, list.ModulusDigits), -1, 0, 0, 0, 0,
                                   -1);
        AddTableCell(headingTable, headingRows, c, ForFont(text, list.TextFont), list.TextFont, 0,
                     false);
    }
    SetTableRowStyle(headingRows, 1);

    const CalcChartSlot& chart = ChartSlot(slot);
    // These must be set before the rows are gathered, because ExtraRows uses the obliquity values.
    list.SinLatitude = SinDeg(chart.LatitudeUsed);
    list.CosLatitude = CosDeg(chart.LatitudeUsed);
    list.SinObliquity = SinDeg(chart.Obliquity);
    list.CosObliquity = CosDeg(chart.Obliquity);
    list.BoldSymbolFont =
        TheFontManager->CatalogFont(TheFontManager->StdTTFont(), kTableFontSize, true, false);
    list.SymbolFont =
        TheFontManager->CatalogFont(TheFontManager->StdTTFont(), kTableFontSize, false, false);

    std::vector<PointsListRow> rows;
    bool loaded = true;
    if (kind == 10)
        ChartPointRows(slot, rows, list);
    else if (kind == 62)
        loaded = StarRows(slot, path + ".fst", rows, list);
    else
        loaded = ExtraRows(kind, slot, path + ListExtension(kind), rows, list);
    if (!loaded)
        return 0;

    // At most 1.75 rows a text line; the last row then says the list goes on.
    int count = static_cast<int>(rows.size());
    // With 20 text lines the cap is 35 rows. A list of 50 is cut to 35, of which 34 are points and
    // the last is the continuation mark.
    const int cap = static_cast<int>(Int(object.TextLines * 1.75));
    int continuation = 0;
    if (count > cap) {
        count = std::max(0, cap);
        continuation = count;
    }
    if (measuring || count == 0)
        return static_cast<std::int16_t>(count);

    // Rounds up to whole rows per block: 10 rows in 3 blocks give 3.33 - 0.01, cut to 3, plus 1 =
    // 4. The 0.01 keeps an even split from gaining a row, so 9 rows give 3.
    const int perBlock = static_cast<int>(Int(count / static_cast<double>(blocks) - 0.01)) + 1;
    // The limit is a row number of the table, so the heading rows are counted in: 4 rows under 2
    // heading rows end at row 6.
    BlockRowLimit() = static_cast<std::int16_t>(perBlock + headingRows);

    // Declared at this level because the list points to it until the last cell is made.
    NodeParameterFile nodes;
    if (Has(codes, 17, 20) && kind == 10)
        PrepareNodes(slot, list, nodes);
    if (Has(codes, 46, 46)) {
        // Starts as a failure, so the mansions count as known only if the routine reports 0.
        std::int16_t error = -1;
        ComputeMansionStarRAs(slot, settings.ChineseMansions, list.MansionStarRAs, error);
        list.MansionsKnown = error == 0;
    }
    // Limited to chart points, whose numbers index the station cache.
    list.WantStations = kind == 10 && Has(codes, 47, 54);
    std::vector<std::int16_t> order(static_cast<size_t>(count) + 1);
    for (int t = 0; t <= count; ++t)
        order[static_cast<size_t>(t)] = static_cast<std::int16_t>(t);
    if (Has(codes, 16, 16)) {
        // Rows in order of their place within the modulus; equal keys keep
        // their order. Every row keeps its own point.
        std::vector<float> keys(static_cast<size_t>(count) + 1);
        for (int t = 1; t <= count; ++t) {
            PointsListRow& row = rows[static_cast<size_t>(t - 1)];
            // With a modulus of 30, longitude 95 gets the key 5.
            row.ModulusKey = static_cast<float>(ModReal(row.Position.longitude, list.Modulus));
            keys[static_cast<size_t>(t)] = row.ModulusKey;
        }
        InsertionSortIndexBySingles(keys, order, static_cast<std::int16_t>(count), 0);
    }

    // Must be empty before the first row, because the rows are found again by their cell index
    // from 0.
    ClearPendingCells();
    for (int t = 1; t <= count; ++t) {
        // The mark takes the place of the row ordered last. It fills all n cells to keep the index
        // arithmetic valid, and its very high keys put it at the end of an ascending sort by
        // number or by text.
        if (t == continuation) {
            for (int c = 1; c <= n; ++c)
                PendingCell(" v ", list.TextFont, 0, 9999999.0, std::string(1, '\xFF'), false, true,
                            "");
            continue;
        }
        PointsListRow& row = rows[static_cast<size_t>(order[static_cast<size_t>(t)] - 1)];
        if (list.WantStations)
            PrepareStations(slot, row, settings);
        for (int c = 1; c <= n; ++c) {
            const PendingCellEntry cell = PointsListCell(codes[static_cast<size_t>(c)], list, row);
            PendingCell(cell.Text, cell.Font, cell.Colour, cell.SortValue, cell.SortText,
                        cell.Retrograde, cell.MinutesOnly, cell.Prefix);
        }
    }

    std::vector<std::int16_t> shown(static_cast<size_t>(count) + 1);
    for (int t = 0; t <= count; ++t)
        shown[static_cast<size_t>(t)] = static_cast<std::int16_t>(t);
    // This sort works on the finished pending rows, so it overrides the modulus order made above.
    if (sortCode != 0)
        shown = SortedRows(count, n, sortCode, byText, codes);

    int block = 0;
    int rowNumber = headingRows;
    for (int t = 1; t <= count; ++t) {
        ++rowNumber;
        // Past the limit, filling goes on under the headings of the next block: with 10 rows, 3
        // blocks and 2 heading rows, table rows 3 to 6 take 4, 4 and 2 points.
        if (rowNumber > BlockRowLimit()) {
            rowNumber = headingRows + 1;
            ++block;
        }
        const int p = shown[static_cast<size_t>(t)];
        for (int c = 1; c <= n; ++c) {
            const size_t i = static_cast<size_t>((p - 1) * n + c - 1);
            if (i >= PendingCells().size())
                break;
            const PendingCellEntry& e = PendingCells()[i];
            // Each block starts n columns further on: with n = 5, column 2 of the second block is
            // table column 7.
            const auto tableColumn = static_cast<std::int16_t>(n * block + c);
            const auto r = static_cast<std::int16_t>(rowNumber);
            // A longitude cell carries its longitude in the sort value, and its own colour is not
            // passed on.
            if (e.Text == "~")
                AddLongitudeCell(bodyTable, r, tableColumn, e.SortValue, e.Retrograde,
                                 e.MinutesOnly, list.TextFont, list.SymbolFont, e.Prefix);
            else
                AddTableCell(bodyTable, r, tableColumn, ForFont(e.Text, e.Font), e.Font, e.Colour,
                             false);
        }
    }
    return static_cast<std::int16_t>(count);
}

// Fills the current model for one chart. The model is neither cleared nor closed here, so both are
// up to the caller.
void FillPointsListObject(int slot, const PageObject& object, const ReportSettings& settings)
{
    const std::int16_t first = ReportChartSlot, second = ReportSecondSlot;
    // Puts the report slots back in its destructor, which also runs when drawing throws. The point
    // scope is created later and so ends first, while the slots still name this chart.
    struct SlotsBack {
        std::int16_t first, second;
        ~SlotsBack()
        {
            ReportChartSlot = first;
            ReportSecondSlot = second;
        }
    } back{first, second};
    ReportChartSlot = static_cast<std::int16_t>(slot);
    ReportSecondSlot = 0;
    const ReportPointScope points(false, settings);
    DrawPointsList(slot, object, false, settings);
}

} // namespace zn
