// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/page_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/tables/vocabulary.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_classes.h"
#include "pages/tables/pending_cells.h"
#include "platform/program_state.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Keeps the texts of an object's tables in flat lists and draws them into a device box. A filler
// adds a table, sets its columns from left to right, adds cells row by row and calls
// CloseTableRows, which stores the fonts the drawing needs. DrawObjectFrame then draws frame and
// rules and returns the inner box, in which RenderPageTables writes the texts and
// DrawPageTableLines the bars and connectors. The free functions work on one current model, either
// the renderer's own or the one a PageTableModelScope has put in its place. Tables, columns, rows,
// cells and graphics count from 1, and rows run on through all tables.
constexpr int kColumnLimit = 32767;
constexpr DrawColour kLinkBlue = 0xFF0000; // 0x00BBGGRR

// Null stands for the renderer's own model.
PageTableModel* current = nullptr;

} // namespace

// Each list restarts with a filler at index 0, so the first real entry gets number 1. The row
// count is kept apart, because rows_ holds spare entries beyond the last row in use.
void PageTableModel::Clear()
{
    tables_.assign(1, PageTableEntry{});
    columns_.assign(1, PageTableColumn{});
    rows_.assign(3, PageTableRow{});
    cells_.assign(1, PageTableCell{});
    graphics_.assign(1, PageTableGraphic{});
    fonts_.clear();
    rowCount_ = 0;
    BlockRowLimit = 0;
    FitTextsToColumns = true;
}

std::int16_t PageTableModel::AddTable(std::int16_t n)
{
    const int count = std::max<int>(n, 0);
    // Column numbers are kept in 16 bits, so the total over all tables may not pass 32767.
    if (ColumnCount() + count > kColumnLimit)
        throw std::overflow_error("Overflow");
    PageTableEntry entry;
    entry.ColumnCount = static_cast<std::int16_t>(count);
    // Read before columns_ grows. After a heading table of 1 column, a table of 10 gets first
    // column 2 and owns columns 2 to 11.
    entry.FirstColumn = static_cast<std::int16_t>(ColumnCount() + 1);
    columns_.resize(columns_.size() + static_cast<size_t>(count));
    tables_.push_back(entry);
    return static_cast<std::int16_t>(TableCount());
}

std::int16_t PageTableModel::CopyTable(std::int16_t source)
{
    if (!IsTable(source))
        throw std::out_of_range("Subscript out of range");
    const int n = tables_[static_cast<size_t>(source)].ColumnCount;
    const std::int16_t table = AddTable(static_cast<std::int16_t>(n));
    // The columns collected last: the source must be the table just before.
    const int first = tables_[static_cast<size_t>(table)].FirstColumn;
    // Stepping back n columns reaches the same column of the table before: with a source in
    // columns 2 to 4 the copy has 5 to 7, and column 5 is taken from 2.
    for (int i = first; i < first + n; ++i)
        columns_[static_cast<size_t>(i)] = columns_[static_cast<size_t>(i - n)];
    return table;
}

void PageTableModel::SetColumn(std::int16_t table, std::int16_t column, float edge,
                               std::int16_t alignment, std::int16_t separator)
{
    if (!IsTable(table) || column < 1 || column > tables_[static_cast<size_t>(table)].ColumnCount)
        throw std::out_of_range("Subscript out of range");
    // Turns the table's own column number into the index in the list shared by all tables.
    const int i = tables_[static_cast<size_t>(table)].FirstColumn + column - 1;
    PageTableColumn& c = columns_[static_cast<size_t>(i)];
    c.Edge = edge;
    c.Alignment = alignment;
    // The left side of a column is the edge of the one before it, so columns must be set in order
    // from the left. A column from 0.25 to 0.5 is anchored at 0.25 when left-aligned, at 0.5 when
    // right-aligned and at 0.375 when centred.
    const float previous = column == 1 ? 0.0f : columns_[static_cast<size_t>(i - 1)].Edge;
    if (alignment == 0)
        c.Anchor = previous;
    else if (alignment == 1)
        c.Anchor = edge;
    else
        c.Anchor = previous + (edge - previous) * 0.5f;
    c.Separator = separator;
}

void PageTableModel::AddCell(std::int16_t table, std::int16_t row, std::int16_t column,
                             const std::string& text, std::int16_t font, std::int32_t colour,
                             bool link)
{
    // Past the cell limit, or for a table that does not exist, the cell is dropped without an
    // error.
    if (CellCount() >= kPageTableCellLimit || !IsTable(table) || row < 1)
        return;
    // Column 0 marks a text that follows the cell before it and gives the index just ahead of the
    // table's first column. For the first table that is 0, which is allowed because columns_ has
    // its filler there.
    const int index = tables_[static_cast<size_t>(table)].FirstColumn + column - 1;
    if (index < 0 || index > ColumnCount())
        return;
    // A cell beyond the last row opens exactly one row, whatever its own row number: a cell for
    // row 5 after row 2 raises the count to 3, and further cells carry it on. The new row belongs
    // to the table of the cell that opened it.
    if (row > rowCount_) {
        if (rowCount_ >= kPageTableRowLimit)
            return;
        ++rowCount_;
        // Grown well ahead of need, so that there is always an entry after the last row for
        // CloseRows.
        if (rows_.size() < static_cast<size_t>(rowCount_) + 3)
            rows_.resize(static_cast<size_t>(rowCount_) + 50);
        PageTableRow& r = rows_[static_cast<size_t>(rowCount_)];
        // This cell is not in the list yet, hence the 1 added to the count.
        r.FirstCell = static_cast<std::int16_t>(CellCount() + 1);
        r.Table = table;
    }
    PageTableCell cell;
    // The blank keeps the text off the column's edge on the side where it is anchored. It is part
    // of the text from here on and is measured and drawn with it.
    switch (columns_[static_cast<size_t>(index)].Alignment) {
    case 0:
        cell.Text = " " + text;
        break;
    case 1:
        cell.Text = text + " ";
        break;
    default:
        cell.Text = text;
        break;
    }
    cell.Font = font;
    cell.Colour = colour;
    cell.Column = static_cast<float>(column);
    cell.Row = row;
    cell.Link = link;
    cells_.push_back(std::move(cell));
}

void PageTableModel::SetRowStyle(std::int16_t row, std::int16_t style)
{
    if (row < 1)
        return;
    // A style may be set before the row has a cell. This makes room without raising the row count,
    // and AddCell later leaves the style as it finds it.
    if (rows_.size() < static_cast<size_t>(row) + 1)
        rows_.resize(static_cast<size_t>(row) + 50);
    rows_[static_cast<size_t>(row)].RuleStyle = style;
}

void PageTableModel::CloseRows()
{
    if (rows_.size() < static_cast<size_t>(rowCount_) + 2)
        rows_.resize(static_cast<size_t>(rowCount_) + 2);
    // The entry after the last row points one past the last cell, so that the last row has an end
    // too: with 10 cells it holds 11.
    rows_[static_cast<size_t>(rowCount_) + 1].FirstCell =
        static_cast<std::int16_t>(CellCount() + 1);
}

void PageTableModel::AddGraphic(std::int16_t kind, std::int16_t row, std::int16_t column,
                                std::int32_t colour, float value)
{
    // A graphic opens no row. One placed in a row beyond the row count is passed over by
    // DrawPageTableLines.
    if (GraphicCount() >= kPageTableGraphicLimit)
        return;
    graphics_.push_back({kind, row, column, colour, value});
}

PageTableModel& RendererPageTables()
{
    static PageTableModel model;
    return model;
}

// The pointer is dropped as well as the contents, so that after a reset the renderer's own model
// is the current one again.
ZN_PROGRAM_STATE_RESET(kResetPages + 42, RendererPageTables, [] {
    current = nullptr;
    RendererPageTables().Clear();
});

PageTableModel& CurrentPageTables()
{
    return current ? *current : RendererPageTables();
}

// Scopes may nest, each remembering the model before it, and must end in reverse order. Only the
// address is kept, so the model has to outlive its scope.
PageTableModelScope::PageTableModelScope(PageTableModel& model) : previous_(current)
{
    current = &model;
}

PageTableModelScope::~PageTableModelScope()
{
    current = previous_;
}

void ClearPageTables()
{
    // Cells name their fonts by catalogue number, so the catalogue is emptied together with the
    // cells that refer to it.
    CurrentPageTables().Clear();
    ClearPendingCells();
    if (TheFontManager)
        TheFontManager->ClearCatalog();
}

std::int16_t AddPageTable(std::int16_t columns)
{
    return CurrentPageTables().AddTable(columns);
}

std::int16_t CopyPageTable(std::int16_t source)
{
    return CurrentPageTables().CopyTable(source);
}

void SetTableColumn(std::int16_t table, std::int16_t column, float edge, std::int16_t alignment,
                    std::int16_t separator)
{
    CurrentPageTables().SetColumn(table, column, edge, alignment, separator);
}

// Turns relative widths into right edges, as shares of the whole table's width. Widths 3, 1, 2, 4,
// 2 in two blocks are divided by 2 * 12, giving 0.125, 0.167, 0.25, 0.417 and 0.5 for the first
// block and ending at 1. The widths of all blocks must already be there, so RepeatTableColumns
// goes first; a vector that is too short is left as it is.
void NormaliseColumnWidths(std::int16_t n, std::int16_t blocks, std::vector<float>& widths)
{
    const int b = std::max<int>(blocks, 1);
    const size_t total = static_cast<size_t>(n) * static_cast<size_t>(b);
    if (n < 1 || widths.size() < total + 1)
        return;
    // The sum is rounded after each addition, so fractional widths need not add up to their exact
    // total.
    float sum = 0;
    for (int j = 1; j <= n; ++j)
        sum = static_cast<float>(RoundHalfEven(sum + widths[static_cast<size_t>(j)]));
    // Without any width there is nothing to share out, and the division below would fail.
    if (sum <= 0)
        return;
    float previous = 0;
    for (size_t j = 1; j <= total; ++j) {
        widths[j] = widths[j] / (static_cast<float>(b) * sum) + previous;
        previous = widths[j];
    }
}

// Copies the first block's columns to the blocks after it. The vectors count from 1 and only ever
// grow here. With 5 columns and 3 blocks they need 16 entries, and column 1 goes to 6 and 11. It
// must run while widths are still widths: running edges copied this way would start again from the
// left in each block.
void RepeatTableColumns(std::int16_t n, std::int16_t blocks, std::vector<float>& widths,
                        std::vector<std::int16_t>& alignments,
                        std::vector<std::int16_t>& separators, std::vector<std::int16_t>& kinds)
{
    const size_t total =
        static_cast<size_t>(std::max<int>(n, 0)) * static_cast<size_t>(std::max<int>(blocks, 1)) +
        1;
    widths.resize(std::max(widths.size(), total));
    alignments.resize(std::max(alignments.size(), total));
    separators.resize(std::max(separators.size(), total));
    kinds.resize(std::max(kinds.size(), total));
    const auto count = static_cast<size_t>(std::max<int>(n, 0));
    for (size_t b = 2; b <= static_cast<size_t>(std::max<int>(blocks, 1)); ++b)
        for (size_t from = 1; from <= count; ++from) {
            const size_t to = count * (b - 1) + from;
            widths[to] = widths[from];
            alignments[to] = alignments[from];
            separators[to] = separators[from];
            kinds[to] = kinds[from];
        }
}

void AddTableCell(std::int16_t table, std::int16_t row, std::int16_t column,
                  const std::string& text, std::int16_t font, std::int32_t colour, bool link)
{
    CurrentPageTables().AddCell(table, row, column, text, font, colour, link);
}

void SetTableRowStyle(std::int16_t row, std::int16_t style)
{
    CurrentPageTables().SetRowStyle(row, style);
}

void CloseTableRows()
{
    // Call this after the last cell. The fonts are copied in catalogue order, because
    // RenderPageTables empties the catalogue and fills it again from this list, and the font
    // numbers in the cells must still match.
    PageTableModel& model = CurrentPageTables();
    model.CloseRows();
    std::vector<PageTableFont> fonts;
    if (TheFontManager)
        for (int i = 1; i <= TheFontManager->CatalogCount(); ++i) {
            const FontRecord& f = TheFontManager->Catalog(static_cast<std::int16_t>(i));
            fonts.push_back({f.Name(), f.FSize(), f.Bold(), f.PreventContraction()});
        }
    model.SetFonts(std::move(fonts));
}

void AddTableGraphic(std::int16_t kind, std::int16_t row, std::int16_t column, std::int32_t colour,
                     float value)
{
    CurrentPageTables().AddGraphic(kind, row, column, colour, value);
}

void AddLongitudeCell(std::int16_t table, std::int16_t row, std::int16_t column, double longitude,
                      bool retrograde, bool minutesOnly, std::int16_t /*textFont*/,
                      std::int16_t glyphFont, const std::string& prefix)
{
    if (!TheGlyphSet)
        CreateGlyphSet();
    const GlyphSet& glyphs = *TheGlyphSet;
    // The cell is drawn in the glyph font: its marks and the sign are the
    // glyph set's codes, not the report's texts.
    const double l = RoundForDisplay(longitude, minutesOnly);
    // Everything is split from the rounded value, so a carry reaches the degrees and the sign. For
    // l = 45.5, s is 1, leaving 15 degrees, 30 minutes and sign 2.
    const double whole = Int(l);
    const int s = static_cast<int>(Int(l / 30));
    const int degrees = static_cast<int>(Int(l - 30.0 * s));
    const int minutes = static_cast<int>(Int((l - whole) * 60));
    const int seconds = static_cast<int>(Int((l - whole - minutes / 60.0) * 3600));
    // A value rounded up to 360 gives s = 12, which wraps round to sign 1.
    const int sign = static_cast<int>(ModReal(s, 12)) + 1;
    std::string text = prefix + Format(degrees, "00") + glyphs.Degree() +
                       glyphs.Sign(static_cast<std::int16_t>(sign)) + Format(minutes, "00");
    if (!minutesOnly)
        text += glyphs.Minute() + Format(seconds, "00") + glyphs.Second();
    if (retrograde)
        text += " " + glyphs.Retrograde();
    AddTableCell(table, row, column, text, glyphFont, SignColours[static_cast<size_t>(sign)],
                 false);
}

std::string ChartNumberedHeading(const std::string& oneChart, const std::string& twoCharts,
                                 int /*firstSlot*/, int /*secondSlot*/, int chartsOnPage,
                                 const PageObject& object)
{
    // One chart is numbered only when the page has several. For two charts the second one's number
    // comes first: chart numbers 3 and 5 give "(5-3)". Any other count leaves the first text
    // without numbers.
    if (object.NumCharts == 1) {
        if (chartsOnPage > 1)
            return oneChart + " (" + std::to_string(object.ChartNum(1)) + ")";
        return oneChart;
    }
    if (object.NumCharts == 2)
        return twoCharts + " (" + std::to_string(object.ChartNum(2)) + "-" +
               std::to_string(object.ChartNum(1)) + ")";
    return oneChart;
}

const PageObjectClass* GetPageObjectClass(int classNumber)
{
    // Callers get null as long as there is no list of classes.
    if (!PageObjectKinds)
        return nullptr;
    return PageObjectKinds->Class(static_cast<std::int16_t>(classNumber)).get();
}

std::int16_t& BlockRowLimit()
{
    // The reference goes into the model that is current now, so it must not be kept across a
    // PageTableModelScope.
    return CurrentPageTables().BlockRowLimit;
}

namespace {

// Glyph fonts draw their codes 127..255 through the glyph map; text fonts
// hold UTF-8.
bool IsGlyphFontName(const std::string& name)
{
    return name == FontManager::kStdTTFont || name == FontManager::kStdAstFont ||
           name == FontManager::kForceTrueType || name == FontManager::kStdScreenFont;
}

// Rule lines across [left, right) at y, and a second g above for style 2.
void RuleLine(DrawContext& dc, int left, int right, int y, int style, int g)
{
    if (style < 1)
        return;
    dc.Line(QPoint(left, y), QPoint(right, y));
    if (style == 2)
        dc.Line(QPoint(left, y - g), QPoint(right, y - g));
}

} // namespace

DeviceBox DrawObjectFrame(DrawContext& dc, const PageObject& object)
{
    // The object's origin and length are shares of the page; they become device units here, offset
    // by the page's own corner.
    const PageDevice& d = CurrentPageDevice;
    const std::int32_t left = RoundEven(d.Width * static_cast<double>(object.Origin(1)) + d.Left);
    const std::int32_t top = RoundEven(d.Height * static_cast<double>(object.Origin(2)) + d.Top);
    DeviceBox box{left, top, RoundEven(d.Width * static_cast<double>(object.Length(1)) + left),
                  RoundEven(d.Height * static_cast<double>(object.Length(2)) + top)};
    PenSpec previousPen = dc.Pen();
    // Without a frame g stays 0, no background is painted and the rules use the pen the context
    // already has.
    int g = 0;
    if (object.FrameType != 0) {
        previousPen = dc.SelectPen(SolidPen(AdjustDrawColour(0), 1));
        // The gap between double lines grows with the page: a shorter side of 1000 gives 3, and it
        // is never less than 1 on a page with a size.
        g = static_cast<int>(std::floor(std::min(d.Width, d.Height) * 0.002 + 1));
        // Bit 8 of the frame type rounds the corners; bit 2, tested below, adds a second outline
        // inside the first.
        const bool rounded = (object.FrameType & 8) != 0;
        const int ew = RoundEven(0.03 * d.Width);
        const int eh = RoundEven(0.03 * d.Height);
        auto shape = [&](const DeviceBox& b) {
            if (rounded)
                dc.RoundRectangle(b, ew, eh);
            else
                dc.Rectangle(b);
        };
        {
            // The brush lasts only for this block, so the background is filled once, with the
            // outer outline.
            const SelectedBrush background(
                dc, SolidBrush((d.BackgroundColour & 0xFFFFFF) | kPaletteRelative));
            shape(box);
        }
        const bool twice = (object.FrameType & 2) != 0;
        const int inset = twice ? g : 1;
        box = {box.Left + inset, box.Top + inset, box.Right - inset, box.Bottom - inset};
        if (twice)
            shape(box);
    }
    PageTableModel& model = CurrentPageTables();
    const int n = model.RowCount();
    if (n >= 1) {
        const double h = box.Bottom - box.Top;
        // Each position is worked out from the full height instead of adding row heights, so
        // rounding does not pile up. A height of 100 with 3 rows and top 0 puts the rules at 32,
        // 66 and 99.
        auto ruleY = [&](int k) { return RoundEven(k * h / n + box.Top - 1); };
        int table = model.Row(1).Table;
        int first = 1;
        // Runs one past the last row so that the last table is closed as well. The first half of
        // the test below keeps row n + 1 from being read.
        for (int i = 2; i <= n + 1; ++i) {
            const int y = ruleY(i - 1);
            if (i == n + 1 || model.Row(i).Table != table) {
                if (model.IsTable(table)) {
                    const PageTableEntry& t = model.Table(table);
                    // The last column is left out, since its right edge is the edge of the table.
                    for (int c = 1; c <= t.ColumnCount - 1; ++c) {
                        const PageTableColumn& col = model.Column(t.FirstColumn + c - 1);
                        if (col.Separator < 1)
                            continue;
                        const int x = RoundEven(
                            col.Edge * static_cast<double>(box.Right - box.Left) + box.Left);
                        // Separators run from the top of the table's first row down to the bottom
                        // of its last, so tables with different columns can stand one above the
                        // other.
                        const int y0 = RoundEven((first - 1) * h / n + box.Top);
                        dc.Line(QPoint(x, y0), QPoint(x, y));
                        if (col.Separator == 2)
                            dc.Line(QPoint(x - g, y0), QPoint(x - g, y));
                    }
                }
                if (i != n + 1) {
                    table = model.Row(i).Table;
                    first = i;
                    // Two tables are parted by at least a single rule, while a style already set
                    // is kept. The change is written into the model and stays there for later
                    // drawings.
                    if (model.Row(i - 1).RuleStyle == 0)
                        model.Row(i - 1).RuleStyle = 1;
                }
            }
            // The last row gets no rule below it; that is where the object ends.
            if (i == n + 1)
                break;
            RuleLine(dc, box.Left, box.Right, y, model.Row(i - 1).RuleStyle, g);
        }
    }
    dc.SelectPen(previousPen);
    return {box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1};
}

namespace {

// How much all texts must shrink so that, row by row, no text runs into
// the next one or out of the object: each text (with the texts that follow
// it, column 0) stands at its column's anchor, left-aligned, right-aligned
// or centred there, and grows with the font. 1 when all fit.
template <typename FontOf, typename Drawable>
double TextOverflow(DrawContext& dc, const PageTableModel& model, double W, FontOf fontOf,
                    Drawable drawable)
{
    // One text, or several that run on from each other, with a single anchor in its row.
    struct Run {
        double x = 0, width = 0, before = 0, after = 1; // shares of the width left and right
    };
    const int n = model.RowCount();
    // The largest factor all texts can take: above 1 where they have room to
    // spare, so that texts which fit with a little room are left alone.
    double fit = std::numeric_limits<double>::max();
    // The runs of each row: the cells of a row need not follow one another
    // (a table filled column by column).
    std::map<int, std::vector<Run>> rows;
    int previousRow = -1, previousColumn = -1;
    for (int ci = 1; ci <= model.CellCount(); ++ci) {
        const PageTableCell& cell = model.Cell(ci);
        std::vector<Run>& runs = rows[cell.Row];
        const int c = static_cast<int>(cell.Column);
        const int rowTable = cell.Row >= 1 && cell.Row <= n ? model.Row(cell.Row).Table : 0;
        // A cell in the row and column of the cell just before it runs on
        // after it, or, right-aligned or centred, is written at the same
        // anchor over it (texts padded with blanks to stand side by side):
        // then the wider of them counts.
        bool over = false;
        if (c >= 1 && model.IsTable(rowTable)) {
            const int g = model.Table(rowTable).FirstColumn + c - 1;
            if (g < 1 || g > model.ColumnCount())
                continue;
            const PageTableColumn& col = model.Column(g);
            if (cell.Row == previousRow && g == previousColumn && !runs.empty()) {
                over = col.Alignment == 1 || col.Alignment == 2;
            } else {
                Run r;
                r.x = W * col.Anchor;
                r.before = col.Alignment == 1 ? 1 : col.Alignment == 2 ? 0.5 : 0;
                r.after = 1 - r.before;
                runs.push_back(r);
            }
            // Cells of column 0 have no anchor of their own and add their width to the run before
            // them. In a row that has no run yet they are passed over.
            previousColumn = g;
        } else if (runs.empty()) {
            continue;
        }
        previousRow = cell.Row;
        // Widths are taken with the fonts at their present size, so the result is a factor
        // relative to that size.
        dc.SelectFont(fontOf(cell.Font));
        const int width = dc.TextExtent(drawable(cell)).width();
        if (over)
            runs.back().width = std::max<double>(runs.back().width, width);
        else
            runs.back().width += width;
    }
    for (auto& [row, runs] : rows) {
        std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.x < b.x; });
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const Run& r = runs[i];
            if (r.width <= 0)
                continue;
            // The part left of the anchor must stay inside the object: a text 250 wide centred at
            // 100 needs 125 there and fits only at 0.8 of its size.
            if (r.before > 0)
                fit = std::min(fit, r.x / (r.before * r.width));
            // Neighbours share the gap between their anchors. A left-aligned text 80 wide at 100,
            // followed by a centred one 100 wide at 200, needs 80 + 50 in a gap of 100, so fit
            // becomes 0.77. The last text has the gap up to the right edge to itself.
            const double right = i + 1 < runs.size() ? runs[i + 1].x : W;
            const double next = i + 1 < runs.size() ? runs[i + 1].before * runs[i + 1].width : 0;
            if (r.after * r.width + next > 0)
                fit = std::min(fit, (right - r.x) / (r.after * r.width + next));
        }
    }
    // A little room between neighbours: extents are whole pixels.
    return fit < 1.05 ? 1.05 / std::max(fit, 0.05) : 1.0;
}

} // namespace

void RenderPageTables(DrawContext& dc, const DeviceBox& box, float heightRatio,
                      PageTableLinkSink* links)
{
    // Links go first, so that an object without rows does not keep those of an earlier drawing.
    if (links)
        links->ClearLinks();
    const PageTableModel& model = CurrentPageTables();
    const int n = model.RowCount();
    if (n < 1)
        return;
    if (!TheFontManager)
        CreateFontManager();
    FontManager& fonts = *TheFontManager;
    const int depth = dc.Save();
    const DeviceTraits& traits = dc.Traits();
    dc.SetBackMode(bkTransparent);
    const double H = box.Bottom - box.Top + 1;
    // Never below 1, because the height is divided by it.
    const double W = std::max(1, box.Right - box.Left);
    const int R = RoundEven(H / n);
    const float s = CurrentPageDevice.PageFontScale > 0 ? CurrentPageDevice.PageFontScale : 1.0f;
    // Texts take 80 percent of the row height: 600 for 20 rows at scale 1 gives 24.
    auto F = static_cast<float>(H / n * 0.8 / s);
    // An object taller than its ratio gets smaller texts, so that they keep
    // to its width; where the texts are measured against their columns that
    // guess gives way to the measure.
    if (H / W > heightRatio && heightRatio > 0 && !model.FitTextsToColumns) {
        // With a permitted ratio of 0.5 and an actual one of 1, q is 0.5 and the size drops to a
        // quarter.
        const double q = heightRatio / (H / W);
        F = static_cast<float>(F * q * q);
    }
    // The model's own fonts at their nominal sizes go through the manager's
    // catalogue for this drawing; the model itself keeps them unscaled.
    fonts.ClearCatalog();
    for (const PageTableFont& f : model.Fonts())
        fonts.CatalogFont(f.Name, f.Size, f.Bold, f.KeepWidth);
    // Indexed by font number, which counts from 1, so entry 0 stays unused.
    std::vector<bool> glyphFont(model.Fonts().size() + 1, false);
    for (size_t i = 0; i < model.Fonts().size(); ++i)
        glyphFont[i + 1] = IsGlyphFontName(model.Fonts()[i].Name);
    if (fonts.CatalogCount() > 0) {
        try {
            fonts.ScaleCatalogToMaxSize(F);
        } catch (const std::domain_error&) {
            // Fonts without a size keep it.
        }
        fonts.PrepareAllHandles(traits.ScreenFonts);
    }
    // A font number outside the catalogue falls back to its first font, or to the device's default
    // when the catalogue is empty.
    auto fontOf = [&](int index) {
        if (index < 1 || index > fonts.CatalogCount())
            return fonts.CatalogCount() > 0 ? fonts.Catalog(1).Request() : DeviceDefaultFont();
        return fonts.Catalog(static_cast<std::int16_t>(index)).Request();
    };
    // Measuring must use the same text as the drawing loop below, or the widths would belong to
    // other characters.
    auto drawable = [&](const PageTableCell& cell) {
        const int f = cell.Font;
        const bool glyphs = f >= 1 && static_cast<size_t>(f) < glyphFont.size() &&
                            glyphFont[static_cast<size_t>(f)];
        return glyphs ? TheGlyphMap().ToDrawable(cell.Text) : QString::fromStdString(cell.Text);
    };
    // Measured again after each shrink: fonts come in whole pixels (the
    // screen's in steps), so a text may still be too wide at the size asked.
    // A screen font between two of its steps is drawn at the larger one, so
    // a shrink that leaves every drawn height as it was goes on in small
    // steps until one of them drops. A font that cannot get smaller (the
    // screen's smallest step) makes no progress: the fitting ends there
    // rather than shrink the others for it.
    auto scaleTo = [&](float size) {
        try {
            fonts.ScaleCatalogToMaxSize(size);
        } catch (const std::domain_error&) {
            // Fonts without a size keep it.
        }
        // The old handles belong to the previous size and are let go before new ones are made.
        fonts.ReleaseAllHandles();
        fonts.PrepareAllHandles(traits.ScreenFonts);
    };
    auto drawnHeights = [&] {
        std::vector<int> heights;
        for (int i = 1; i <= fonts.CatalogCount(); ++i)
            heights.push_back(fonts.Catalog(static_cast<std::int16_t>(i)).Request().Height);
        return heights;
    };
    double lastShrink = 0;
    for (int attempt = 0; attempt < 4 && model.FitTextsToColumns && fonts.CatalogCount() > 0;
         ++attempt) {
        const double shrink = TextOverflow(dc, model, W, fontOf, drawable);
        // Stops when the texts fit, or when the last shrink brought the measure down by no more
        // than 0.005.
        if (shrink <= 1 || (lastShrink > 0 && shrink >= lastShrink - 0.005))
            break;
        lastShrink = shrink;
        const std::vector<int> before = drawnHeights();
        float next = static_cast<float>(F / shrink);
        scaleTo(next);
        // Sixteen steps of 0.96 go down to about 52 percent of the size first asked for.
        for (int step = 0; step < 16 && drawnHeights() == before; ++step) {
            next *= 0.96f;
            scaleTo(next);
        }
        // No drawn height changed, so the fonts return to the last size that was accepted.
        if (drawnHeights() == before) {
            scaleTo(F);
            break;
        }
        F = next;
    }
    // Lifts the texts off the bottom of their row: a size of 24 gives 3.
    const int D = static_cast<int>(std::floor(F * 0.05)) + 2;
    const int totalColumns = model.ColumnCount();
    // These remember what the context has selected, so that font and colour are set only when they
    // change; -1 means nothing is known.
    int lastRow = -1;
    int lastColumn = -1;
    int lastAlignment = -1;
    std::int64_t lastColour = -1;
    int lastFont = -1;
    int y = 0;
    int rowDepth = 0;
    try {
        for (int ci = 1; ci <= model.CellCount(); ++ci) {
            const PageTableCell& cell = model.Cell(ci);
            const int v = cell.Row;
            if (v != lastRow) {
                y = RoundEven(static_cast<float>(v) / static_cast<float>(n) * H + box.Top - D);
                // A new row starts at its column's anchor, even when the column is the same as in
                // the row before.
                lastColumn = -1;
                if (traits.ClipsTableRows) {
                    // A clip of its own for every row: one row height above
                    // and below the baseline. The row's selections go with it.
                    if (rowDepth > 0)
                        dc.RestoreTo(rowDepth - 1);
                    rowDepth = dc.Save();
                    dc.IntersectClip({box.Left, y - R, box.Right - 1, y + R});
                    lastColour = -1;
                    lastFont = -1;
                    lastAlignment = -1;
                }
                lastRow = v;
            }
            const int fontIndex = cell.Font;
            if (fontIndex != lastFont) {
                dc.SelectFont(fontOf(fontIndex));
                lastFont = fontIndex;
            }
            DrawColour colour = cell.Colour;
            if (cell.Link && traits.Interactive)
                colour = kLinkBlue;
            if (colour != lastColour) {
                dc.SetTextColour(AdjustDrawColour(colour, CurrentPageDevice.BackgroundColour));
                lastColour = colour;
            }
            const bool glyphs = fontIndex >= 1 &&
                                static_cast<size_t>(fontIndex) < glyphFont.size() &&
                                glyphFont[static_cast<size_t>(fontIndex)];
            const QString text =
                glyphs ? TheGlyphMap().ToDrawable(cell.Text) : QString::fromStdString(cell.Text);
            const int c = static_cast<int>(cell.Column);
            const int rowTable = v >= 1 && v <= n ? model.Row(v).Table : 0;
            // A cell without a column of its own is written where the last left-aligned text
            // ended, which works because such texts move the current position.
            if (c < 1 || !model.IsTable(rowTable)) {
                dc.SetTextAlign(taLeft | taBottom | taUpdateCP);
                dc.TextOut(dc.CurrentPosition(), text);
                continue;
            }
            const PageTableEntry& t = model.Table(rowTable);
            const int g = t.FirstColumn + c - 1;
            if (g < 1 || g > totalColumns)
                continue;
            const PageTableColumn& col = model.Column(g);
            int x = RoundEven(W * col.Anchor + box.Left);
            // A further left-aligned cell in the same column is not moved back to the anchor; it
            // runs on behind the text before it.
            const bool moved = col.Alignment != lastAlignment || g != lastColumn;
            if (col.Alignment == 1) {
                dc.SetTextAlign(taRight | taBottom);
                dc.TextOut(QPoint(x, y), text);
            } else if (col.Alignment == 2) {
                dc.SetTextAlign(taCenter | taBottom);
                dc.TextOut(QPoint(x, y), text);
            } else if (moved && text.trimmed() == QStringLiteral("-")) {
                // A lone dash in a left-aligned column stands in the middle between the column's
                // edges: 0.25 and 0.5 with W = 400 put it 150 from the left. The test trims the
                // text because AddCell has put a blank in front.
                const double l = c == 1 ? 0.0 : model.Column(g - 1).Edge;
                const double r = c == totalColumns ? 1.0 : col.Edge;
                x = RoundEven((l + r) * W / 2 + box.Left);
                dc.SetTextAlign(taCenter | taBottom);
                dc.TextOut(QPoint(x, y), text);
                // Centred text does not move the current position, so it is set by hand for a cell
                // that runs on.
                dc.MoveTo(QPoint(x, y));
            } else {
                if (moved)
                    dc.MoveTo(QPoint(x, y));
                dc.SetTextAlign(taLeft | taBottom | taUpdateCP);
                dc.TextOut(QPoint(x, y), text);
            }
            if (cell.Link && traits.Interactive && links) {
                // The link's area reaches from the text's anchor to that of the next column, or to
                // the box's right side in the last one, and one row height up from the baseline.
                const int next = c < t.ColumnCount
                                     ? RoundEven(W * model.Column(g + 1).Anchor + box.Left)
                                     : box.Right;
                links->AddLink(x, next, y - static_cast<int>(H) / n, y, v, c);
            }
            lastAlignment = col.Alignment;
            lastColumn = g;
        }
    } catch (const std::exception&) {
        // A failing cell ends the writing; the device is put back below.
    }
    // Going back to the depth before the first Save also undoes the clip of the last row. Only
    // then are the font handles released, when the context no longer has one of them selected.
    dc.RestoreTo(depth - 1);
    fonts.ReleaseAllHandles();
}

void DrawPageTableLines(DrawContext& dc, const DeviceBox& box, float /*heightRatio*/)
{
    const PageTableModel& model = CurrentPageTables();
    const int n = model.RowCount();
    if (n < 1 || model.GraphicCount() < 1)
        return;
    // With the box DrawObjectFrame returns, which is one unit smaller on each side, the 2 added
    // here and the 1 taken off the top below give the same row positions as its rules.
    const double H2 = box.Bottom - box.Top + 2;
    const double W2 = box.Right - box.Left + 1;
    const int R2 = RoundEven(H2 / n);
    const SelectedPen pen(dc, SolidPen(AdjustDrawColour(0), ScaledPenWidth(1)));
    for (int i = 1; i <= model.GraphicCount(); ++i) {
        const PageTableGraphic& item = model.Graphic(i);
        // Graphics are stored without any check of their row or column, so those that match no
        // row, table or column are passed over here.
        if (item.Row < 1 || item.Row > n)
            continue;
        const int tableNumber = model.Row(item.Row).Table;
        if (!model.IsTable(tableNumber))
            continue;
        const PageTableEntry& t = model.Table(tableNumber);
        const int g = t.FirstColumn + item.Column - 1;
        if (g < 1 || g > model.ColumnCount())
            continue;
        const int y1 =
            RoundEven(static_cast<float>(item.Row - 1) / static_cast<float>(n) * H2 + box.Top - 1);
        const int y2 = y1 + R2;
        const int xr = RoundEven(W2 * model.Column(g).Edge + box.Left);
        // The first column of a table has no left neighbour of its own; the entry before it
        // belongs to another table or is the filler.
        const int xl =
            g != t.FirstColumn ? RoundEven(W2 * model.Column(g - 1).Edge + box.Left) : box.Left;
        const int yt = RoundEven(y1 + 0.1 * (y2 - y1));
        const int yb = RoundEven(y2 - 0.1 * (y2 - y1));
        const int S = xr - xl;
        const int cx = RoundEven(xl + 0.5 * S);
        const int cy = RoundEven(y1 + 0.5 * R2);
        // A device without colour output gets white bars, told apart by their outline.
        const DrawColour fill = CurrentPageDevice.DeviceColourOutput
                                    ? (item.Colour & 0xFFFFFF) | kPaletteRelative
                                    : kWhite;
        const SelectedBrush brush(dc, SolidBrush(fill));
        auto vertical = [&](int from, int to) { dc.Line(QPoint(cx, from), QPoint(cx, to)); };
        auto horizontal = [&] { dc.Line(QPoint(xl, cy), QPoint(xr, cy)); };
        switch (item.Kind) {
        case 1:
            // A bar from the column's left side, where a value of 1 fills 90 percent: in a column
            // 100 wide, 0.5 gives 45.
            dc.Rectangle({xl, yt, RoundEven(xl + item.Value * 0.9 * S), yb});
            break;
        case 2:
            // A bar on either side of a middle axis, positive to the right and negative to the
            // left; 1 or -1 reaches 45 percent of the column's width.
            vertical(y1, y2);
            if (item.Value >= 0)
                dc.Rectangle({cx, yt, RoundEven(item.Value * 0.45 * S + cx), yb});
            else
                dc.Rectangle({RoundEven(item.Value * 0.45 * S + cx + 1), yt, cx + 1, yb});
            break;
        case 10:
            // Kinds 10 to 13 join up from row to row: 10 starts a little below the row's top and
            // runs to its bottom, 11 passes through, 12 ends at the middle, and 13 both starts and
            // ends within its row. The horizontal line crosses the whole column to reach the texts
            // on both sides.
            vertical(RoundEven(y1 + 0.2 * R2), y2);
            horizontal();
            break;
        case 11:
            vertical(y1, y2);
            horizontal();
            break;
        case 12:
            vertical(y1, cy);
            horizontal();
            break;
        case 13:
            vertical(RoundEven(y1 + 0.2 * R2), cy);
            horizontal();
            break;
        case 14:
            // Two short strokes without a horizontal line: in a row 20 high they run from 3 to 6
            // and from 9 to 12.
            vertical(RoundEven(y1 + 0.15 * R2), RoundEven(y1 + 0.3 * R2));
            vertical(RoundEven(y1 + 0.45 * R2), RoundEven(y1 + 0.6 * R2));
            break;
        default:
            break;
        }
    }
}

} // namespace zn
