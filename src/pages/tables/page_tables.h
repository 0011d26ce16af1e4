#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pages/drawing/draw_context.h"

namespace zn {

// One cell of a page table: text, catalogue font index, colour, flags.
struct PageTableCell {
    std::string Text;
    std::int16_t Font = 0;
    std::int32_t Colour = 0;
    std::int32_t Flags = 0;
};

// One column: its right edge as a fraction of the table's width and the
// alignment of its texts (0 left, 1 right, 2 centred).
struct PageTableColumn {
    float Edge = 1.0f;
    std::int16_t Alignment = 0;
    std::int32_t Option = 0;
};

struct PageTable {
    std::vector<PageTableColumn> Columns; // 1-based through Column()
    std::int32_t Option = 0;
    std::map<int, std::map<int, PageTableCell>> Rows; // row -> column -> cell
};

// The tables a table object fills before it is drawn: one program-wide
// store, emptied before every object.
void ClearPageTables();
// A new table of `columns` columns; its number (1-based).
std::int16_t AddPageTable(std::int16_t columns, std::int32_t option);
void SetTableColumn(std::int16_t table, std::int16_t column, float edge, std::int16_t alignment,
                    std::int32_t option);
void AddTableCell(std::int16_t table, std::int16_t row, std::int16_t column,
                  const std::string& text, std::int16_t font, std::int32_t colour,
                  std::int32_t flags);
// Ends filling: the line count is fixed.
void CloseTableRows();
int PageTableCount();
const PageTable& GetPageTable(std::int16_t table);
// The rows of all tables, stacked: what a table object needs room for.
int PageTableLineCount();

// Writes the tables into the box, one row per line of height box height /
// line count (the object is fitted to its rows before), each text in its catalogue font and
// colour on the page background. Every font selected is selected away again.
void RenderPageTables(DrawContext& dc, std::int32_t kind, const DeviceBox& box, float rowScale);
// Rules between the tables: a line under each table but the last.
void DrawPageTableLines(DrawContext& dc, std::int32_t kind, const DeviceBox& box, float rowScale);

} // namespace zn
