#include "pages/tables/page_tables.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"

namespace zn {

namespace {

std::vector<PageTable> tables;
int lineCount = 0;

PageTable& TableAt(std::int16_t table)
{
    if (table < 1 || table > static_cast<int>(tables.size()))
        throw std::out_of_range("Subscript out of range");
    return tables[static_cast<size_t>(table - 1)];
}

int RowsOf(const PageTable& t)
{
    return t.Rows.empty() ? 0 : t.Rows.rbegin()->first;
}

FontRequest CellFont(std::int16_t index, std::int32_t kind)
{
    if (!TheFontManager || index < 1 || index > TheFontManager->CatalogCount())
        return DeviceDefaultFont();
    FontRecord& record = TheFontManager->Catalog(index);
    record.PrepareHandle(kind == pdkScreen ? 1 : 2);
    return record.Request();
}

} // namespace

void ClearPageTables()
{
    tables.clear();
    lineCount = 0;
    if (TheFontManager)
        TheFontManager->ClearCatalog();
}

std::int16_t AddPageTable(std::int16_t columns, std::int32_t option)
{
    PageTable t;
    t.Columns.resize(static_cast<size_t>(std::max<std::int16_t>(columns, 1)));
    t.Option = option;
    tables.push_back(t);
    return static_cast<std::int16_t>(tables.size());
}

void SetTableColumn(std::int16_t table, std::int16_t column, float edge, std::int16_t alignment,
                    std::int32_t option)
{
    PageTable& t = TableAt(table);
    if (column < 1 || column > static_cast<int>(t.Columns.size()))
        throw std::out_of_range("Subscript out of range");
    t.Columns[static_cast<size_t>(column - 1)] = {edge, alignment, option};
}

void AddTableCell(std::int16_t table, std::int16_t row, std::int16_t column,
                  const std::string& text, std::int16_t font, std::int32_t colour,
                  std::int32_t flags)
{
    PageTable& t = TableAt(table);
    if (row < 1 || column < 1 || column > static_cast<int>(t.Columns.size()))
        throw std::out_of_range("Subscript out of range");
    t.Rows[row][column] = {text, font, colour, flags};
}

void CloseTableRows()
{
    lineCount = 0;
    for (const PageTable& t : tables)
        lineCount += RowsOf(t);
}

int PageTableCount()
{
    return static_cast<int>(tables.size());
}

const PageTable& GetPageTable(std::int16_t table)
{
    return TableAt(table);
}

int PageTableLineCount()
{
    return lineCount;
}

void RenderPageTables(DrawContext& dc, std::int32_t kind, const DeviceBox& box, float)
{
    const int lines = std::max(1, lineCount);
    // The object was fitted to its lines already: the rows share the box.
    const double rowHeight = box.Height() / static_cast<double>(lines);
    const DrawStateGuard state(dc);
    dc.SetBackMode(bkTransparent);
    int line = 0;
    for (const PageTable& t : tables) {
        for (const auto& [row, cells] : t.Rows) {
            const int top =
                box.Top + static_cast<int>(std::nearbyint((line + row - 1) * rowHeight));
            for (const auto& [column, cell] : cells) {
                const auto c = static_cast<size_t>(column - 1);
                const double from = c == 0 ? 0.0 : t.Columns[c - 1].Edge;
                const double to = t.Columns[c].Edge;
                const int left = box.Left + static_cast<int>(std::nearbyint(from * box.Width()));
                const int right = box.Left + static_cast<int>(std::nearbyint(to * box.Width()));
                const SelectedFont font(dc, CellFont(cell.Font, kind));
                dc.SetTextColour(AdjustDrawColour(cell.Colour));
                const int pad = 2;
                switch (t.Columns[c].Alignment) {
                case 1:
                    dc.SetTextAlign(taRight | taTop);
                    dc.TextOut(QPoint(right - pad, top), QString::fromStdString(cell.Text));
                    break;
                case 2:
                    dc.SetTextAlign(taCenter | taTop);
                    dc.TextOut(QPoint((left + right) / 2, top), QString::fromStdString(cell.Text));
                    break;
                default:
                    dc.SetTextAlign(taLeft | taTop);
                    dc.TextOut(QPoint(left + pad, top), QString::fromStdString(cell.Text));
                    break;
                }
            }
        }
        line += RowsOf(t);
    }
}

void DrawPageTableLines(DrawContext& dc, std::int32_t, const DeviceBox& box, float)
{
    const int lines = std::max(1, lineCount);
    const double rowHeight = box.Height() / static_cast<double>(lines);
    const SelectedPen pen(dc, SolidPen(AdjustDrawColour(0), ScaledPenWidth(1)));
    int line = 0;
    for (size_t i = 0; i + 1 < tables.size(); ++i) {
        line += RowsOf(tables[i]);
        const int y = box.Top + static_cast<int>(std::nearbyint(line * rowHeight));
        dc.Line(QPoint(box.Left, y), QPoint(box.Right, y));
    }
}

} // namespace zn
