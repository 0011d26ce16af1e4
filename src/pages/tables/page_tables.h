// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pages/drawing/draw_context.h"

namespace zn {

class PageObject;
class PageObjectClass;

// A table of the model: its columns are entries FirstColumn ..
// FirstColumn + ColumnCount - 1 of the column list.
struct PageTableEntry {
    std::int16_t ColumnCount = 0;
    std::int16_t FirstColumn = 0;
};

// A column: its right edge and text anchor as fractions of the object's
// width, its alignment (0 left, 1 right, 2 centred) and the rule at its
// right edge (0 none, 1 single, 2 double).
struct PageTableColumn {
    float Edge = 0;
    float Anchor = 0;
    std::int16_t Alignment = 0;
    std::int16_t Separator = 0;
};

// A row: its first cell, the table that opened it and the rule under it.
struct PageTableRow {
    std::int16_t FirstCell = 0;
    std::int16_t Table = 0;
    std::int16_t RuleStyle = 0;
};

// A text cell. Column 0 continues straight after the cell before it.
struct PageTableCell {
    std::string Text;
    std::int16_t Font = 0;
    std::int32_t Colour = 0;
    float Column = 0;
    std::int16_t Row = 0;
    bool Link = false;
};

// A bar (kinds 1, 2) or tree connector (10 to 14) drawn in a cell.
struct PageTableGraphic {
    std::int16_t Kind = 0;
    std::int16_t Row = 0;
    std::int16_t Column = 0;
    std::int32_t Colour = 0;
    float Value = 0;
};

// A font the model's cells were catalogued with, at its nominal size.
struct PageTableFont {
    std::string Name;
    float Size = 0;
    bool Bold = false;
    bool KeepWidth = false;
};

// The tables of one table object: tables, columns, rows, cells and
// graphic items, filled by a table procedure and then drawn. All indexes
// are 1-based and 16-bit; the column list has an entry 0 (edge 0, left).
// Each consumer (the page renderer, a tabulation of the report window, the
// calendar) fills a model of its own, so one never empties another's, and
// a model keeps the fonts that were catalogued while it was filled.
class PageTableModel {
  public:
    PageTableModel() { Clear(); }

    void Clear();
    // Appends a table of n columns; throws std::overflow_error when the
    // columns of all tables would pass 32,767.
    std::int16_t AddTable(std::int16_t n);
    std::int16_t CopyTable(std::int16_t source);
    void SetColumn(std::int16_t table, std::int16_t column, float edge, std::int16_t alignment,
                   std::int16_t separator);
    void AddCell(std::int16_t table, std::int16_t row, std::int16_t column, const std::string& text,
                 std::int16_t font, std::int32_t colour, bool link);
    void SetRowStyle(std::int16_t row, std::int16_t style);
    void CloseRows();
    void AddGraphic(std::int16_t kind, std::int16_t row, std::int16_t column, std::int32_t colour,
                    float value);

    int TableCount() const { return static_cast<int>(tables_.size()) - 1; }
    int ColumnCount() const { return static_cast<int>(columns_.size()) - 1; }
    int RowCount() const { return rowCount_; }
    int CellCount() const { return static_cast<int>(cells_.size()) - 1; }
    int GraphicCount() const { return static_cast<int>(graphics_.size()) - 1; }
    const PageTableEntry& Table(int t) const { return tables_.at(static_cast<size_t>(t)); }
    const PageTableColumn& Column(int i) const { return columns_.at(static_cast<size_t>(i)); }
    // Rows 1 .. RowCount, and after CloseRows the entry RowCount + 1.
    const PageTableRow& Row(int r) const { return rows_.at(static_cast<size_t>(r)); }
    PageTableRow& Row(int r) { return rows_.at(static_cast<size_t>(r)); }
    const PageTableCell& Cell(int c) const { return cells_.at(static_cast<size_t>(c)); }
    const PageTableGraphic& Graphic(int g) const { return graphics_.at(static_cast<size_t>(g)); }
    // Whether t names a table.
    bool IsTable(int t) const { return t >= 1 && t <= TableCount(); }

    const std::vector<PageTableFont>& Fonts() const { return fonts_; }
    void SetFonts(std::vector<PageTableFont> fonts) { fonts_ = std::move(fonts); }

    // The last row of a block of a multi-block table (see the procedures).
    std::int16_t BlockRowLimit = 0;
    // The texts are drawn smaller, all alike, where at the row height's size
    // one would run past its column: measured in the fonts they are drawn
    // in, since the column widths were made for other font metrics. On for
    // every table a clear starts.
    bool FitTextsToColumns = true;

  private:
    std::vector<PageTableEntry> tables_;
    std::vector<PageTableColumn> columns_;
    std::vector<PageTableRow> rows_;
    std::vector<PageTableCell> cells_;
    std::vector<PageTableGraphic> graphics_;
    std::vector<PageTableFont> fonts_;
    int rowCount_ = 0;
};

// The limits of the 16-bit lists: adding stops silently there.
inline constexpr int kPageTableCellLimit = 32668;
inline constexpr int kPageTableRowLimit = 32718;
inline constexpr int kPageTableGraphicLimit = 32758;

// The model the routines below fill: the page renderer's, unless a scope
// below points them at another one.
PageTableModel& CurrentPageTables();
PageTableModel& RendererPageTables();

// Points the routines at a model of the caller's (a tabulation, the
// calendar) for the scope's life.
class PageTableModelScope {
  public:
    explicit PageTableModelScope(PageTableModel& model);
    ~PageTableModelScope();
    PageTableModelScope(const PageTableModelScope&) = delete;
    PageTableModelScope& operator=(const PageTableModelScope&) = delete;

  private:
    PageTableModel* previous_;
};

// The routines through which table procedures fill the current model.
// ClearPageTables also empties the font catalogue of the font manager.
void ClearPageTables();
std::int16_t AddPageTable(std::int16_t columns);
std::int16_t CopyPageTable(std::int16_t source);
void SetTableColumn(std::int16_t table, std::int16_t column, float edge, std::int16_t alignment,
                    std::int16_t separator);
// widths: entries 1 .. n * blocks (entry 0 unused), relative widths in,
// cumulative right edges out.
void NormaliseColumnWidths(std::int16_t n, std::int16_t blocks, std::vector<float>& widths);
// Copies entries 1 .. n of each array to each further block.
void RepeatTableColumns(std::int16_t n, std::int16_t blocks, std::vector<float>& widths,
                        std::vector<std::int16_t>& alignments,
                        std::vector<std::int16_t>& separators, std::vector<std::int16_t>& kinds);
void AddTableCell(std::int16_t table, std::int16_t row, std::int16_t column,
                  const std::string& text, std::int16_t font, std::int32_t colour, bool link);
void SetTableRowStyle(std::int16_t row, std::int16_t style);
// Ends filling; the model keeps the fonts catalogued so far.
void CloseTableRows();
void AddTableGraphic(std::int16_t kind, std::int16_t row, std::int16_t column, std::int32_t colour,
                     float value);
// A longitude in its sign's colour, in the glyph font.
void AddLongitudeCell(std::int16_t table, std::int16_t row, std::int16_t column, double longitude,
                      bool retrograde, bool minutesOnly, std::int16_t textFont,
                      std::int16_t glyphFont, const std::string& prefix);
std::string ChartNumberedHeading(const std::string& oneChart, const std::string& twoCharts,
                                 int firstSlot, int secondSlot, int chartsOnPage,
                                 const PageObject& object);
const PageObjectClass* GetPageObjectClass(int classNumber);
std::int16_t& BlockRowLimit();

// Where the clickable areas of link cells go: only the report window
// passes one.
class PageTableLinkSink {
  public:
    virtual ~PageTableLinkSink() = default;
    virtual void ClearLinks() = 0;
    virtual void AddLink(int left, int right, int top, int bottom, int row, int column) = 0;
};

// Draws the object's frame (bit 2 of its frame type double, bit 8 rounded)
// and the rules of the current model's rows; returns the inner rectangle.
// Sets a single rule between two tables where the row had none.
DeviceBox DrawObjectFrame(DrawContext& dc, const PageObject& object);
// Writes the cells; heightRatio is the object's height over width as fitted.
void RenderPageTables(DrawContext& dc, const DeviceBox& box, float heightRatio,
                      PageTableLinkSink* links = nullptr);
// Draws the bars and tree connectors.
void DrawPageTableLines(DrawContext& dc, const DeviceBox& box, float heightRatio);

} // namespace zn
