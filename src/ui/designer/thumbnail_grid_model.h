// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zn {

// The page browser's thumbnail grid without its window: fixed-size cells of
// a 128 x 128 preview over a caption, laid out in rows from 20 pixels below
// the top, scrolled vertically. All positions are pixels of the grid and
// 32-bit, so a long category in a narrow grid still lays out.
inline constexpr std::int32_t kThumbSize = 128;
inline constexpr std::int32_t kGridTop = 20;
inline constexpr std::int32_t kHighlightGrow = 4;
// The selected cell's fill, 0x00BBGGRR: RGB(255, 255, 204).
inline constexpr std::int32_t kHighlightColour = 0xCCFFFF;

struct ThumbnailGrid {
    std::int32_t columns = 0; // 0: the grid is too narrow for one column
    float columnPitch = 148;
    float leftMargin = 0; // also the gap between columns
    std::int32_t rowPitch = 0;
    std::int32_t captionHeight = 0;
    std::int32_t rows = 0;
    std::int32_t scrollTop = 0;
    // The scroll bar: range 0..scrollMax, enabled only when the content is
    // taller than the grid.
    std::int32_t scrollMax = 1;
    bool scrollEnabled = false;
    std::int32_t smallChange = 20;
    std::int32_t largeChange = 0;
};

// After every resize: columns of 128 spread with equal gaps at both sides
// (none below 168 pixels of inner width, when the other fields keep their
// values); the caption takes four text lines and 2 pixels.
void ComputeGridGeometry(ThumbnailGrid& grid, std::int32_t innerWidth, std::int32_t textHeight);

// After a change of category, pages or size: the rows of `count` cells (an
// empty list has one row) and the scroll range. With the content taller than
// the grid the offset is cut to the range, and scrolls to the selected row
// only when it stands at 0; otherwise it goes back to 0. False (rows 0) with
// no columns or no category: nothing is drawn.
bool LayoutThumbnails(ThumbnailGrid& grid, int count, int selectedItem, bool haveCategory,
                      std::int32_t innerHeight);

// The top-left corner of the cell at display position 1..n.
struct GridCell {
    int position = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
};
// The selected cell's highlight, under the preview and the caption and
// kHighlightGrow pixels beyond the cell on every side.
struct GridBox {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
GridBox HighlightOfCell(const GridCell& cell, std::int32_t captionHeight);

// The cells that reach into the visible part of the grid, in display order.
std::vector<GridCell> VisibleCells(const ThumbnailGrid& grid, int count, std::int32_t innerHeight);

// The display position (1-based) of the preview under a point, 0 in a gap,
// the margins, the top 20 pixels, a caption's spare space or past the last
// cell.
int ThumbnailAt(const ThumbnailGrid& grid, float x, float y, int count);

// The position an arrow key selects from n, or n when it goes nowhere: rows
// do not wrap.
enum class GridArrow { Up, Down, Left, Right };
int ArrowTarget(const ThumbnailGrid& grid, GridArrow key, int n, int count);

// One line of a caption, at its left x and top y.
struct CaptionLine {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string text;
    bool bold = false;
};
// Text widths in whole pixels of the grid's caption font (bold or not).
using TextWidth = std::function<std::int32_t(const std::string& text, bool bold)>;
// A caption in its rectangle (under the preview): the page name in bold,
// centred on the first line, then the description centred, wrapped at blanks
// when it is wider than the rectangle. Every word of a wrapped line is
// preceded by a blank, so a first word wider than the rectangle leaves an
// empty first line; lines that would end below the rectangle are dropped.
std::vector<CaptionLine> PageCaptionLines(std::int32_t left, std::int32_t top, std::int32_t width,
                                          std::int32_t height, const std::string& name,
                                          const std::string& description, const TextWidth& widthOf,
                                          std::int32_t textHeight);

} // namespace zn
