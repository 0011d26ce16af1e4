// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/designer/thumbnail_grid_model.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/basic/vb.h"

namespace zn {

// Works out the grid's geometry, hit tests and caption lines as plain arithmetic, with no widget
// involved. ComputeGridGeometry must run first, since LayoutThumbnails needs its columns and row
// pitch to set the rows and scroll offset. VisibleCells and ThumbnailAt then read the same
// ThumbnailGrid, one turning positions into pixels and the other pixels into positions, so a
// change to either formula must be matched in the other.
void ComputeGridGeometry(ThumbnailGrid& grid, std::int32_t innerWidth, std::int32_t textHeight)
{
    grid.columnPitch = 148;
    // A column needs 148 pixels on top of a fixed 20: a width of 167 gives 0 columns, 168 gives 1
    // and 500 gives 3.
    grid.columns = std::max<std::int32_t>(0, (innerWidth - 20) / 148);
    if (innerWidth < 20 || grid.columns == 0) {
        grid.columns = 0;
        return;
    }
    // The space left over is shared by columns + 1 gaps. At width 500 with 3 columns that is (500
    // - 384) / 4 = 29, and the pitch becomes 157.
    grid.leftMargin = static_cast<float>(innerWidth - grid.columns * kThumbSize) /
                      static_cast<float>(grid.columns + 1);
    grid.columnPitch = grid.leftMargin + static_cast<float>(kThumbSize);
    grid.captionHeight = 4 * textHeight + 2;
    // The pitch exceeds caption plus preview by 20 pixels, the gap between rows. With a text
    // height of 13 the caption is 54 and the pitch 202.
    grid.rowPitch = grid.captionHeight + 148;
    grid.smallChange = 20;
    grid.largeChange = grid.rowPitch;
}

bool LayoutThumbnails(ThumbnailGrid& grid, int count, int selectedItem, bool haveCategory,
                      std::int32_t innerHeight)
{
    // Cleared first, so a refused layout leaves no rows to paint or hit.
    grid.rows = 0;
    if (grid.columns == 0 || !haveCategory)
        return false;
    // Truncating division: an empty list still has one row.
    grid.rows = (count - 1) / grid.columns + 1;
    // Summed in 64 bits because rows times pitch can exceed 32. Ten cells in 3 columns with pitch
    // 202 make 4 rows and 828 pixels; an inner height of 600 then gives a scrollMax of 228.
    const std::int64_t content = static_cast<std::int64_t>(grid.rows) * grid.rowPitch + kGridTop;
    if (content > innerHeight) {
        grid.scrollMax =
            static_cast<std::int32_t>(std::min<std::int64_t>(content - innerHeight, INT32_MAX));
        grid.scrollEnabled = true;
        grid.scrollTop = std::clamp(grid.scrollTop, 0, grid.scrollMax);
        // Item 8 of 3 columns lies in the third row, so the offset would be 2 * 202 = 404, cut to
        // scrollMax. Leaving out kGridTop keeps the top margin visible above the selected row.
        if (grid.scrollTop == 0 && selectedItem > 0)
            grid.scrollTop =
                std::min(((selectedItem - 1) / grid.columns) * grid.rowPitch, grid.scrollMax);
    } else {
        grid.scrollMax = 1;
        grid.scrollEnabled = false;
        grid.scrollTop = 0;
    }
    return true;
}

// The growth of 4 on each side stays within the 20 pixel row gap. A cell at 29, 20 with caption 54
// gives a box at 25, 16 of 136 by 190.
GridBox HighlightOfCell(const GridCell& cell, std::int32_t captionHeight)
{
    return {cell.left - kHighlightGrow, cell.top - kHighlightGrow, kThumbSize + 2 * kHighlightGrow,
            captionHeight + kThumbSize + 2 * kHighlightGrow};
}

std::vector<GridCell> VisibleCells(const ThumbnailGrid& grid, int count, std::int32_t innerHeight)
{
    std::vector<GridCell> cells;
    // The pitch is a divisor below and is 0 until the geometry has been computed.
    if (grid.rows < 1 || grid.columns < 1 || grid.rowPitch < 1)
        return cells;
    const std::int32_t cellHeight = grid.captionHeight + kThumbSize;
    // Only the rows that reach into the grid are walked.
    const int firstRow = std::max(0, (grid.scrollTop - kGridTop - cellHeight) / grid.rowPitch);
    // The starting row is an estimate that may be one too early. With scrollTop 404, cell height
    // 182 and pitch 202 it is 1, so the walk starts at item 4 of 3 columns; that row ends at 0 and
    // is skipped, and item 7 is the first kept.
    for (int i = firstRow * grid.columns + 1; i <= count; ++i) {
        const int c = (i - 1) % grid.columns + 1;
        const int r = (i - 1) / grid.columns + 1;
        const std::int32_t top = (r - 1) * grid.rowPitch + kGridTop - grid.scrollTop;
        // Tops do not decrease with the position, so no later cell can be visible.
        if (top > innerHeight)
            break;
        if (top + cellHeight < 1)
            continue;
        // Each left edge comes from the unrounded pitch, so rounding errors do not add up across
        // columns.
        const std::int32_t left =
            RoundEven(static_cast<double>(c - 1) * grid.columnPitch + grid.leftMargin);
        cells.push_back({i, left, top});
    }
    return cells;
}

// Divides the point by the pitches: the whole part gives the column or row, the fraction tells
// cell from gap. With margin 29, pitches 157 and 202 and 3 columns, the point 200, 250 unscrolled
// gives 1.09 and 1.14, so row 1, column 1 from zero, which is position 5.
int ThumbnailAt(const ThumbnailGrid& grid, float x, float y, int count)
{
    if (grid.columns < 1 || grid.rows < 1 || y < kGridTop || x < grid.leftMargin)
        return 0;
    const double u = (x - grid.leftMargin) / grid.columnPitch;
    const double column = std::floor(u);
    // The preview takes 128 / 157 = 0.815 of the pitch, so x = 160, at 0.834, falls in the gap.
    if (u - column > kThumbSize / grid.columnPitch || column + 1 > grid.columns)
        return 0;
    const double v = (static_cast<double>(y) + grid.scrollTop - kGridTop) / grid.rowPitch;
    const double row = std::floor(v);
    if (v - row > static_cast<double>(grid.captionHeight + kThumbSize) / grid.rowPitch ||
        row + 1 > grid.rows)
        return 0;
    const double position = row * grid.columns + column + 1;
    // The last row may be partly filled, so a point inside the grid can still lie past the last
    // cell.
    return position <= count ? static_cast<int>(position) : 0;
}

int ArrowTarget(const ThumbnailGrid& grid, GridArrow key, int n, int count)
{
    const int c = grid.columns;
    if (n < 1 || c < 1)
        return n;
    switch (key) {
    case GridArrow::Up:
        return n > c ? n - c : n;
    case GridArrow::Down:
        // Down needs a cell directly below: from 8 of 10 in 3 columns it would reach 11, so it
        // stays.
        return n + c <= count ? n + c : n;
    case GridArrow::Right:
        return n != count && c != 1 && n % c != 0 ? n + 1 : n;
    case GridArrow::Left:
        // The first cell of a row has remainder 1. With one column the remainder is 0 for every
        // cell, so that case needs its own test.
        return c != 1 && n % c != 1 ? n - 1 : n;
    }
    return n;
}

std::vector<CaptionLine> PageCaptionLines(std::int32_t left, std::int32_t top, std::int32_t width,
                                          std::int32_t height, const std::string& name,
                                          const std::string& description, const TextWidth& widthOf,
                                          std::int32_t textHeight)
{
    std::vector<CaptionLine> lines;
    const std::int32_t centre = left + width / 2;
    const std::int32_t bottom = top + height;
    std::int32_t y = top + 2;
    auto write = [&](const std::string& text, std::int32_t textWidth, bool bold) {
        lines.push_back({centre - textWidth / 2, y, text, bold});
        y += textHeight;
    };
    write(name, widthOf(name, true), true);
    const std::int32_t whole = widthOf(description, false);
    // A description exactly as wide as the rectangle goes to the wrapping below.
    if (whole < width) {
        write(description, whole, false);
        return lines;
    }
    const std::int32_t blank = widthOf(" ", false);
    std::string line;
    std::int32_t lineWidth = 0;
    std::istringstream words(description);
    std::string word;
    // Split at single blanks: runs of blanks give empty words, as they would
    // in the designer's own captions.
    while (std::getline(words, word, ' ')) {
        const std::int32_t ww = widthOf(word, false);
        // Width 128, blank 3 and words of 60, 50 and 30 give 63, then 116; the third would make
        // 149, so it starts a new line.
        if (width < blank + lineWidth + ww) {
            write(line, lineWidth, false);
            // Checked after each wrapped line, so the remainder written after the loop has room
            // too. With height 54 and text height 13, the name and three lines fit exactly.
            if (y + textHeight > bottom)
                return lines;
            line.clear();
            lineWidth = 0;
        }
        line += " " + word;
        lineWidth += blank + ww;
    }
    if (lineWidth >= 1)
        write(line, lineWidth, false);
    return lines;
}

} // namespace zn
