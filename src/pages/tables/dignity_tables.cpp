// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/dignity_tables.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/dignities/almutens.h"
#include "core/basic/file_open.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/report_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/planet_order.h"
#include "core/text/text_case.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_class.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/table_parts.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "reports/text/dignity_calculation.h"
#include "reports/text/hyleg.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Draws the tables that rest on essential dignities: almuten scores, the dignities of each point,
// mutual receptions, house cusps with their almutens, and the hyleg. Apart from plain cusp
// longitudes, the tables first read almuten types from a file, then pass a type and the chart slot
// to the calculation, and finally turn the resulting holders, marks and scores into cells. Heading
// and data are separate page tables that share one row numbering, so a row used in one is left
// free in the other. Lists spread over several blocks depend on the block row limit being set
// before their rows are written.
constexpr int kListed = 50;

// Sets up n sub-columns repeated over the blocks in a new table.
std::int16_t DignityBlockTable(int n, std::int16_t blocks, std::vector<float> widths,
                               std::vector<std::int16_t> alignments,
                               std::vector<std::int16_t> separators,
                               std::vector<float>* edges = nullptr)
{
    // The column lists come in by value because repeating them over the blocks lengthens them in
    // place; the caller's lists keep describing a single block. Entry 0 of each list is unused.
    std::vector<std::int16_t> kinds(widths.size(), 0);
    RepeatTableColumns(I16(n), blocks, widths, alignments, separators, kinds);
    NormaliseColumnWidths(I16(n), blocks, widths);
    const auto columns = I16(n * blocks);
    const std::int16_t table = AddPageTable(columns);
    for (std::int16_t c = 1; c <= columns; ++c)
        SetTableColumn(table, c, widths[At(c)], alignments[At(c)], separators[At(c)]);
    if (edges != nullptr)
        *edges = widths;
    return table;
}

// A file that exists but cannot be opened is reported by the open routine.
bool OpenableWithReport(const std::string& path)
{
    // The file is opened only to learn whether that works and is closed again at once;
    // ReadAlmutenTypes later goes by the path.
    std::int16_t number = OpenDataFile(path, dfRandom, kAlmutenTypeLength, false, true);
    const bool opened = number > 0;
    CloseDataFile(number);
    return opened;
}

} // namespace

std::string AlmutenTypeFilePath(const PageObject& object, const std::string& defaultName)
{
    // An object without a file of its own uses the default from the program folder. A named file
    // is looked for in the almuten folder by its last part alone, so "sets/mine" becomes
    // "mine.alm" there.
    std::string own = TrimBlanks(StripAtNull(object.GenericFile));
    if (own.empty())
        return ResolveCaseInsensitive(FolderPaths[fpProgram] + defaultName);
    std::replace(own.begin(), own.end(), '\\', '/');
    return ResolveCaseInsensitive(FolderPaths[fpAlmutens] + FileNameOf(own + ".alm"));
}

std::optional<std::vector<AlmutenType>> TableAlmutenTypes(const std::string& path,
                                                          bool reportMissing)
{
    if (!DataFileExists(path)) {
        // The open attempt is made just for its message, and its result is not needed. With
        // reportMissing false a missing file passes in silence, but one that exists and does not
        // open is reported either way.
        if (reportMissing)
            OpenableWithReport(path);
        return std::nullopt;
    }
    if (!OpenableWithReport(path))
        return std::nullopt;
    std::optional<std::vector<AlmutenType>> types = ReadAlmutenTypes(path);
    // A damaged file is refused before any of its numbers index a table.
    if (!types)
        ShowMessage("Error during almuten calculation: \r\n" + path +
                        "\r\n\r\nThe file holds no whole almuten type, or a type with "
                        "values out of range.",
                    msg::Exclamation, "Zenthra");
    return types;
}

bool TablePointSelected(int slot, int point)
{
    if (point < 1 || point > kListed || slot < 1 || slot > kChartSlots)
        return false;
    // A prepared report selection decides by itself. Without one, the points displayed in the
    // chart are taken, leaving out those with a negative longitude.
    if (ReportPointSelection.count[1] > 0)
        return ReportPointSelection.Selected(point, 1);
    const CalcChartSlot& chart = ChartSlot(slot);
    if (chart.Longitude[At(point)] < 0)
        return false;
    for (int k = 1; k <= chart.DisplayedPointCount && k <= kMaxPoints; ++k)
        if (chart.DisplayedPoints[At(k)] == point)
            return true;
    return false;
}

void DrawDignityScoresTable(int slot, int chartsOnPage, const PageObject& object,
                            const CalcSettings& options, std::int16_t& rows, bool measureOnly)
{
    const std::optional<std::vector<AlmutenType>> types =
        TableAlmutenTypes(AlmutenTypeFilePath(object, "general.alm"), true);
    // This return comes before rows is set, so the caller's value stays as it was when the file
    // cannot be read.
    if (!types)
        return;
    const TableFonts fonts = CatalogTableFonts();
    const std::int16_t blocks = BlocksOf(object);
    const std::int16_t head = HeadingTable(1);
    // One counter serves the heading and body tables: the type's name takes a row in the first,
    // then the planets and scores take the next two in the second.
    std::int16_t row = 0;
    if (object.TitleOn) {
        AddTableCell(
            head, ++row, 1,
            ChartNumberedHeading("DIGNITY/ALMUTEN SCORES", "", slot, 0, chartsOnPage, object),
            fonts.text, 0, false);
        SetTableRowStyle(1, 1);
    }
    const std::int16_t body =
        DignityBlockTable(8, blocks, {0, 10, 5, 5, 5, 5, 5, 5, 5}, {0, 0, 2, 2, 2, 2, 2, 2, 2},
                          {0, 2, 1, 1, 1, 1, 1, 1, 1});
    rows = 0;
    for (const AlmutenType& type : *types) {
        const AlmutenResult result = ChartAlmutens(slot, type, options);
        // A type that ranks no point takes no rows at all, neither in the drawing nor in the
        // measured height.
        if (result.Ranking[1] <= 0)
            continue;
        // Name, planets and scores make three rows, so two types with a ranking give 6. The title
        // row is not included. When only measuring, the count is complete without any of these
        // cells being written.
        rows = I16(rows + 3);
        if (measureOnly)
            continue;
        AddTableCell(head, ++row, 1, TrimBlanks(type.Name), fonts.text, 0, false);
        AddTableCell(body, ++row, 1, "Planet", fonts.text, 0, false);
        for (int k = 2; k <= 8; ++k) {
            // Column 1 holds the row's label, so column k shows rank k - 1 and the seven best
            // points fill columns 2 to 8.
            const int point = result.Ranking[At(k - 1)];
            AddTableCell(body, row, I16(k), PointGlyph(point), fonts.boldGlyph, PointColour(point),
                         false);
        }
        AddTableCell(body, ++row, 1, "Score", fonts.text, 0, false);
        for (int k = 2; k <= 8; ++k) {
            const int point = result.Ranking[At(k - 1)];
            // The score is looked up by point number, so a rank without a point gets no score
            // cell.
            if (point > 0)
                AddTableCell(body, row, I16(k), std::to_string(result.Scores[At(point)]),
                             fonts.text, 0, false);
        }
    }
}

void DrawEssentialDignitiesTable(int slot, int chartsOnPage, const PageObject& object,
                                 const CalcSettings& options)
{
    const std::optional<std::vector<AlmutenType>> types =
        TableAlmutenTypes(AlmutenTypeFilePath(object, "essdig.alm"), false);
    if (!types || types->empty())
        return;
    // Only the first type of the file is used, and its name becomes the title.
    const AlmutenType& type = types->front();
    const TableFonts fonts = CatalogTableFonts();
    const std::int16_t blocks = BlocksOf(object);
    const std::int16_t title = HeadingTable(1);

    // Seventeen sub-columns make a block: the point, seven pairs of holder and mark, the score,
    // and a last mark beside the score.
    const std::vector<float> widths{0, 5, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 5, 3};
    const std::vector<std::int16_t> alignments{0, 2, 1, 0, 1, 0, 1, 0, 1,
                                               0, 1, 0, 1, 0, 1, 0, 1, 0};
    const std::vector<std::int16_t> separators{0, 1, 0, 1, 0, 1, 0, 1, 0,
                                               1, 0, 1, 0, 1, 0, 1, 0, 1};
    // The headings stand over a holder and its mark: their edges are those of
    // the odd sub-columns 1, 3, .. 17 of each block.
    std::vector<float> edges;
    {
        // Works on copies, since the single-block lists are needed again for the data table below.
        std::vector<float> w = widths;
        std::vector<std::int16_t> a = alignments, s = separators, k(w.size(), 0);
        RepeatTableColumns(17, blocks, w, a, s, k);
        NormaliseColumnWidths(17, blocks, w);
        edges = w;
    }
    const std::int16_t headings = AddPageTable(I16(9 * blocks));
    // Heading k ends where sub-column 2k - 1 ends: heading 2 spans sub-columns 2 and 3, heading 9
    // spans 16 and 17. In the second block heading 2 takes edge 17 + 3 = 20.
    for (int b = 0; b < blocks; ++b)
        for (int k = 1; k <= 9; ++k)
            SetTableColumn(headings, I16(9 * b + k), edges[At(17 * b + 2 * k - 1)], 2, 0);
    const std::int16_t data = DignityBlockTable(17, blocks, widths, alignments, separators);

    AddTableCell(title, 1, 1,
                 ChartNumberedHeading(UpperCaseAscii(TrimBlanks(type.Name)), "", slot, 0,
                                      chartsOnPage, object),
                 fonts.text, 0, false);
    static const std::array<const char*, 9> kHeadings{"Pt",   "Ruler", "Exalt", "Trip", "Term",
                                                      "Face", "Detri", "Fall",  "Score"};
    for (int b = 0; b < blocks; ++b)
        for (int k = 1; k <= 9; ++k)
            AddTableCell(headings, 2, I16(9 * b + k), kHeadings[At(k - 1)], fonts.text, 0, false);
    SetTableRowStyle(2, 1);

    // The selected points are counted before any row is written, because the rows per block follow
    // from their number. The drawing loop must use the same test, or the blocks would not fit the
    // limit.
    int selected = 0;
    for (int p = 1; p <= kListed; ++p)
        if (TablePointSelected(slot, p))
            ++selected;
    // The 2 covers the title in row 1 and the headings in row 2; data starts in row 3 of every
    // block.
    BlockRowLimit() = I16(RowsPerBlock(selected, blocks) + 2);
    const AlmutenResult result = ChartAlmutens(slot, type, options);
    // Holder and mark rows of the sub-column pairs 2/3 .. 14/15.
    static const std::array<int, 7> kRows{1, 2, 3, 6, 7, 8, 9};
    int row = 2, block = 0;
    for (int position = 1; position <= kListed; ++position) {
        // Rows follow the planet order, not the point numbers, so the position is turned into a
        // point before the selection is tested.
        const int point = PointInPlanetOrder(position);
        if (!TablePointSelected(slot, point))
            continue;
        if (++row > BlockRowLimit()) {
            row = 3;
            ++block;
        }
        // Takes the block by value, so it has to be made after the step to a new block above.
        auto column = [block](int kind) { return I16(kind + 17 * block); };
        AddTableCell(data, I16(row), column(1), PointGlyph(point), fonts.boldGlyph,
                     PointColour(point), false);
        for (int pair = 0; pair < 7; ++pair) {
            // The pair's place on the page differs from its row in the result: pair 3 reads row 6
            // and fills sub-columns 8 and 9, which stand under "Term".
            const int dignity = kRows[At(pair)];
            const int holder = result.Holders[At(point)][At(dignity)];
            if (holder < 1)
                AddTableCell(data, I16(row), column(2 + 2 * pair), "--", fonts.text, 0, false);
            else
                AddTableCell(data, I16(row), column(2 + 2 * pair), PointGlyph(holder), fonts.glyph,
                             PointColour(holder), false);
            const char mark = result.Marks[At(point)][At(dignity)];
            if (mark != '\0')
                AddTableCell(data, I16(row), column(3 + 2 * pair), std::string(1, mark), fonts.text,
                             0, false);
        }
        // A score of -99 marks a point without a score and is shown as dashes; other scores carry
        // their sign, as in "+5" or "-4".
        const int score = result.Scores[At(point)];
        AddTableCell(data, I16(row), column(16), score == -99 ? "--" : Format(score, "+0;-0"),
                     fonts.text, 0, false);
        // Entry 10 of the marks belongs to the point as a whole and not to one of the seven
        // dignities, so it stands next to the score.
        const char peregrine = result.Marks[At(point)][10];
        if (peregrine != '\0')
            AddTableCell(data, I16(row), column(17), std::string(1, peregrine), fonts.text, 0,
                         false);
    }
}

void DrawMutualReceptionsTable(int slot, int chartsOnPage, const PageObject& object,
                               const CalcSettings& options)
{
    const std::optional<std::vector<AlmutenType>> types =
        TableAlmutenTypes(AlmutenTypeFilePath(object, "essdig.alm"), false);
    if (!types || types->empty())
        return;
    const TableFonts fonts = CatalogTableFonts();
    const std::int16_t title = HeadingTable(0);
    const std::int16_t body = AddPageTable(3);
    SetTableColumn(body, 1, 0.2f, 2, 0);
    SetTableColumn(body, 2, 0.35f, 2, 0);
    SetTableColumn(body, 3, 1.0f, 0, 0);
    AddTableCell(title, 1, 1,
                 ChartNumberedHeading("MUT. RECEPTIONS", "", slot, 0, chartsOnPage, object),
                 fonts.text, 0, false);
    const AlmutenResult result = ChartAlmutens(slot, types->front(), options);
    // Turns the five kinds of dignity, numbered from 1, into their rows in the holders: kind 4,
    // "Term", is row 6 and kind 5, "Face", is row 7.
    static const std::array<int, 6> kEntry{0, 1, 2, 3, 6, 7};
    static const std::string kNames = "RulerExaltTrip Term Face ";
    // Each name fills exactly five characters, padded with blanks: kind 3 starts at 10 and gives
    // "Trip " and then "Trip". A name of another length would shift those behind it.
    auto name = [](int m) { return TrimTrailingBlanks(kNames.substr(At((m - 1) * 5), 5)); };
    // The second point holds dignity m1 where the first one stands, and the first holds dignity m2
    // where the second one stands.
    struct Reception {
        int first, second, m1, m2;
    };
    std::vector<Reception> found;
    // Since m2 starts at m1, a mixed pair such as Ruler and Exalt is met once, from the side of
    // the point whose ruler is the other. The same two points can still be listed again for other
    // kinds of dignity.
    for (int m1 = 1; m1 <= 5; ++m1)
        for (int m2 = m1; m2 <= 5; ++m2)
            for (int o = 1; o <= kListed; ++o) {
                if (!TablePointSelected(slot, o))
                    continue;
                const int u = result.Holders[At(o)][At(kEntry[At(m1)])];
                // A point in its own dignity is no reception. The range of u is tested here,
                // before it serves as an index into the holders below.
                if (u == o || u < 1 || u > kListed || !TablePointSelected(slot, u))
                    continue;
                if (result.Holders[At(u)][At(kEntry[At(m2)])] != o)
                    continue;
                // With equal kinds the pair is found from both sides, so only the one with the
                // smaller number first is kept: points 3 and 5 are listed at o = 3 and passed over
                // at o = 5.
                if (m1 == m2 && u <= o)
                    continue;
                if (found.size() < 20)
                    found.push_back({o, u, m1, m2});
            }
    // At most 20 receptions are collected, and the object's text lines may cut that further; zero
    // or fewer lines leave only the heading. What is cut are the later kinds, since the search
    // starts with the rulers.
    const std::size_t shown = std::min<std::size_t>(
        found.size(), static_cast<std::size_t>(std::max<int>(0, object.TextLines)));
    for (std::size_t k = 0; k < shown; ++k) {
        const Reception& r = found[k];
        const auto row = I16(static_cast<int>(k) + 2);
        AddTableCell(body, row, 1, PointGlyph(r.first), fonts.glyph, PointColour(r.first), false);
        AddTableCell(body, row, 2, PointGlyph(r.second), fonts.glyph, PointColour(r.second), false);
        AddTableCell(body, row, 3, name(r.m1) + "-" + name(r.m2), fonts.text, 0, false);
    }
}

void DrawHouseCuspsTable(int slot, const PageObject& object, const CalcSettings& options)
{
    // An object without a class is drawn as type 14, with longitudes; type 15 shows almutens in a
    // narrower second column.
    const int kind = object.POClass() ? object.POClass()->ObjectType : 14;
    const bool almutens = kind == 15;
    const TableFonts fonts = CatalogTableFonts();
    const std::int16_t blocks = BlocksOf(object);
    const std::int16_t head =
        DignityBlockTable(2, blocks, {0, 4, almutens ? 5.0f : 9.0f},
                          {0, 2, static_cast<std::int16_t>(almutens ? 0 : 2)}, {0, 1, 2});
    const std::int16_t body = CopyPageTable(head);
    for (int b = 0; b < blocks; ++b) {
        AddTableCell(head, 1, I16(2 * b + 1), "Hs", fonts.text, 0, false);
        AddTableCell(head, 1, I16(2 * b + 2), almutens ? "Alm." : "Long.", fonts.text, 0, false);
    }
    SetTableRowStyle(1, 1);
    BlockRowLimit() = I16(RowsPerBlock(12, blocks) + 1);
    AlmutenType type;
    if (almutens) {
        // One message when the file fails, and no house rows.
        const std::optional<std::vector<AlmutenType>> types =
            TableAlmutenTypes(AlmutenTypeFilePath(object, "house.alm"), true);
        if (!types || types->empty())
            return;
        type = types->front();
    }
    // The headings are already in place here, so a slot out of range gives a table without house
    // rows.
    if (slot < 1 || slot > kChartSlots)
        return;
    const CalcChartSlot& chart = ChartSlot(slot);
    int row = 1, block = 0;
    for (int h = 1; h <= 12; ++h) {
        if (++row > BlockRowLimit()) {
            row = 2;
            ++block;
        }
        const auto hs = I16(2 * block + 1);
        const auto value = I16(2 * block + 2);
        AddTableCell(body, I16(row), hs, std::to_string(h), fonts.text, 0, false);
        const double cusp = chart.Cusps[At(h)];
        if (!almutens) {
            AddLongitudeCell(body, I16(row), value, cusp, false, true, fonts.text, fonts.glyph, "");
            continue;
        }
        // The ranking is made for the cusp's degree rather than for a point of the chart.
        const DignityRanking ranking =
            ChartDignityRanking(slot, static_cast<float>(cusp), type, options);
        const int first = ranking.Points[1];
        const int second = ranking.Points[2];
        // The almutens are written from the cell's left edge, a second one
        // after the first, each in its colour.
        AddTableCell(body, I16(row), value, " " + PointGlyph(first), fonts.glyph,
                     PointColour(first), false);
        // A second almuten is shown when the ranking holds at least two entries and the second
        // names a point; further entries are not shown.
        if (ranking.Count >= 2 && second >= 1)
            AddTableCell(body, I16(row), value, " " + PointGlyph(second), fonts.glyph,
                         PointColour(second), false);
    }
}

void DrawHylegTable(int slot, int chartsOnPage, const PageObject& object,
                    const ReportSettings& settings)
{
    const TableFonts fonts = CatalogTableFonts();
    const std::int16_t title = HeadingTable(1);
    const std::int16_t body = AddPageTable(3);
    SetTableColumn(body, 1, 0.375f, 0, 1);
    SetTableColumn(body, 2, 0.75f, 0, 0);
    SetTableColumn(body, 3, 1.0f, 0, 0);
    AddTableCell(title, 1, 1, ChartNumberedHeading("HYLEG", "", slot, 0, chartsOnPage, object),
                 fonts.text, 0, false);
    // This file is taken from the program folder whatever file the object names, unlike the other
    // tables here.
    const std::string path = ResolveCaseInsensitive(FolderPaths[fpProgram] + "hyleg.alm");
    const std::optional<std::vector<AlmutenType>> types = TableAlmutenTypes(path, false);
    // The missing file has to be caught first, as the record count is read from it next.
    if (!types || slot < 1 || slot > kChartSlots)
        return;
    // Four methods' records are needed: a short file is named, never read
    // past its end, and the table keeps its heading only.
    if (types->size() < 4) {
        ShowMessage(AlmutenErrorText(types->front(), path + " holds " +
                                                         std::to_string(types->size()) +
                                                         " of the four records of the hyleg."),
                    msg::Exclamation, "Zenthra");
        return;
    }
    // Methods 0 to 2 use the records of the same index and fill rows 2 to 4. The last method also
    // needs the record at index 3, which is why four are required; the others get an empty second
    // type.
    for (int m = 0; m <= 2; ++m) {
        const AlmutenType& first = (*types)[At(m)];
        const AlmutenType second = m == 2 ? (*types)[3] : AlmutenType{};
        const HylegResult hyleg = CalcHylegAndDayRulers(slot, m, first, second, settings);
        const auto row = I16(m + 2);
        AddTableCell(body, row, 1, TrimBlanks(StripAtNull(first.Label)), fonts.text, 0, false);
        AddTableCell(body, row, 2, hyleg.completed ? hyleg.name : "None", fonts.text, 0, false);
        AddLongitudeCell(body, row, 3, hyleg.longitude, false, true, fonts.text, fonts.glyph, " ");
        SetTableRowStyle(row, 1);
    }
}

} // namespace zn
