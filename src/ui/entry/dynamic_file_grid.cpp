// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/dynamic_file_grid.h"

#include <cmath>

namespace zn {

namespace {

// Lays out the two grids of selection files and finds the slot under a mouse press. This table
// describes each slot, and kRowSlots maps a grid's rows back to slots; the two must agree, as slot
// 2 in row 3 of grid 0 is the third digit of "1627380000". DynamicGridRowLooks turns the layout
// into pixels for drawing, while DynamicGridSlotAt works in twips for the mouse.
constexpr DynamicFileSlotInfo kSlots[kDynamicFileSlots + 1] = {
    {0, 1, "Transits:", 0, 0, 128, 0, 2},  // (unused)
    {0, 1, "Transits:", 0, 0, 128, 0, 2},  // 1 transiting points
    {0, 3, "Progs:", 128, 0, 128, 0, 3},   // 2 progressing points
    {0, 5, "Radix:", 0, 0, 0, 0, 4},       // 3 radix points
    {1, 1, "Transits:", 0, 0, 128, 1, 4},  // 4 transiting aspect set
    {1, 2, "Progs:", 128, 0, 128, 1, 5},   // 5 progressing aspect set
    {0, 2, "  Extra:", 0, 0, 128, 0, 5},   // 6 extra transiting points
    {0, 4, "  Extra:", 128, 0, 128, 0, 6}, // 7 extra progressing points
    {0, 6, "  Extra:", 0, 0, 0, 0, 7},     // 8 extra radix points
};

// Digit r of the text: the slot of row r.
constexpr const char* kRowSlots[2] = {"1627380000", "4500000000"};

} // namespace

const DynamicFileSlotInfo& DynamicFileSlot(int slot)
{
    return kSlots[slot >= 1 && slot <= kDynamicFileSlots ? slot : 1];
}

int DynamicGridSlotOfRow(int grid, int row)
{
    if (grid < 0 || grid > 1 || row < 1 || row > 10)
        return 0;
    // Row 4 of grid 0 reads '7' and gives slot 7. A '0' digit marks a row without a slot.
    return kRowSlots[grid][row - 1] - '0';
}

int DynamicGridLayout::RowTop(int row) const
{
    // Integer division adds a gap per finished pair. With a row height of 300, row 3 starts at 2 *
    // 300 + 45 = 645.
    return (row - 1) * RowHeight() + ((row - 1) / 2) * kDynamicGridPairGap;
}

int DynamicGridLayout::LabelWidth() const
{
    return static_cast<int>(std::lround(scaleWidth / 2.8));
}

int DynamicGridLayout::NameWidth() const
{
    return static_cast<int>(scaleWidth * 0.6);
}

double DynamicGridLayout::NameCentre() const
{
    const int a = LabelWidth();
    // The middle between the label's end and a point 45 twips short of the right edge: for a width
    // of 2800 the label takes 1000, and the centre is 1877.5.
    return (scaleWidth - 45 - a) / 2.0 + a;
}

int DynamicGridLayout::RowAt(int y) const
{
    const int h = RowHeight();
    // The first match wins, so a y above the grid gives row 1. With a row height of 300, y = 600
    // is row 2 and 601 is row 3.
    for (int r = 1; r <= kDynamicGridRows; ++r)
        if (y <= r * h + ((r - 1) / 2) * kDynamicGridPairGap)
            return r;
    return 0;
}

std::vector<DynamicGridRowLook> DynamicGridRowLooks(int grid, const DynamicGridLayout& layout,
                                                    int twipsPerPixel)
{
    // Cuts the fraction of each value separately. twipsPerPixel must not be 0.
    const auto px = [twipsPerPixel](double twips) {
        return static_cast<int>(twips / twipsPerPixel);
    };
    const int rows = grid == 0 ? kDynamicGridRows : 2;
    const int a = layout.LabelWidth();
    std::vector<DynamicGridRowLook> looks;
    for (int row = 1; row <= rows; ++row) {
        const int slot = DynamicGridSlotOfRow(grid, row);
        if (slot == 0)
            continue;
        const int y = layout.RowTop(row);
        looks.push_back({slot, px(a), px(y + 15), px(layout.scaleWidth - a - 30),
                         px(layout.RowHeight() - 60), px(layout.NameCentre()),
                         px(layout.NameWidth())});
    }
    return looks;
}

int DynamicGridSlotAt(int grid, const DynamicGridLayout& layout, int y, bool leftButton,
                      const std::array<bool, kDynamicFileSlots + 1>& slotEnabled)
{
    if (!leftButton)
        return 0;
    const int row = layout.RowAt(y);
    if (row == 0)
        return 0;
    const int slot = DynamicGridSlotOfRow(grid, row);
    // Slot 0 is ruled out first; slotEnabled is indexed by the slot number itself.
    if (slot == 0 || !slotEnabled[static_cast<std::size_t>(slot)])
        return 0;
    return slot;
}

} // namespace zn
