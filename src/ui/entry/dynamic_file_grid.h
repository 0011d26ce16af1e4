// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zn {

// The grid of point and aspect selection files of the dynamic entry window:
// two picture boxes of labelled file boxes, grid 0 the six point slots in
// three pairs, grid 1 the two aspect slots (report mode only). Slot n holds
// DynamicFileNames(n), the engine's DynamicPointFiles[n - 1]. Geometry in
// twips of the picture box.

constexpr int kDynamicFileSlots = 8;
constexpr int kDynamicGridRows = 6;
constexpr int kDynamicGridPairGap = 45; // twips after every second row

struct DynamicFileSlotInfo {
    int grid;          // 0 points, 1 aspects
    int row;           // 1-based
    const char* label; // "Transits:", "  Extra:" ...
    int red, green, blue;
    int fileKind; // 0 point selections, 1 aspect sets
    int subkind;  // the file manager's title
};

// Slot 1..8; any other slot gives slot 1's entry.
const DynamicFileSlotInfo& DynamicFileSlot(int slot);
// The slot of a row of a grid (rows 1..6); 0 for a row without a slot.
int DynamicGridSlotOfRow(int grid, int row);

struct DynamicGridLayout {
    int textHeight = 0; // TextHeight("X")
    int scaleWidth = 0;

    int RowHeight() const { return textHeight + 90; }
    int RowTop(int row) const;
    int LabelWidth() const;
    int NameWidth() const; // the width a file name is cut to
    double NameCentre() const;
    // The row a press at y falls in: the first row r of 1..6 with
    // y <= r h + Int((r - 1) / 2) 45 (a pair gap counts to the next row);
    // 0 below the sixth row.
    int RowAt(int y) const;
};

// A row of a grid that holds a slot, in pixels of its picture box at
// `twipsPerPixel`: the sunken file box right of the slot's label, and the
// middle and the widest of the file name centred in it.
struct DynamicGridRowLook {
    int slot = 0;
    int left = 0, top = 0, width = 0, height = 0;
    int nameCentre = 0, nameWidth = 0;
};
// The rows of grid `grid` that hold a slot, top down.
std::vector<DynamicGridRowLook> DynamicGridRowLooks(int grid, const DynamicGridLayout& layout,
                                                    int twipsPerPixel);

// The slot a mouse press opens: 0 for any button but the left one, below the
// last row, on a row without a slot, or on a disabled slot.
int DynamicGridSlotAt(int grid, const DynamicGridLayout& layout, int y, bool leftButton,
                      const std::array<bool, kDynamicFileSlots + 1>& slotEnabled);

} // namespace zn
