// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

#include "ui/common/control_table.h"

namespace zn {

// The group boxes of a Preferences tab, as plain rows in their grid cells:
// boxes of radio buttons only or check boxes only, and boxes of a control
// table.
enum class PrefsBoxKind {
    // Radio buttons named base_<id>, one button group.
    Options,
    // Check boxes, each of its own name.
    Switches,
    // The controls of a table, laid out as `layout` says.
    Controls,
};

// How a box of controls lays out its table.
enum class PrefsBoxLayout {
    // Down the box, in the table's order.
    Column,
    // Across the box, in the table's order.
    Row,
    // In the cells the table gives.
    Grid,
};

struct PrefsBoxRow {
    const char* caption;
    PrefsBoxKind kind;
    // Options: the buttons' base name and ids (empty: 0, 1, ...).
    const char* base = "";
    std::vector<int> ids = {};
    // Switches: the boxes' object names.
    std::vector<const char*> names = {};
    std::vector<const char*> texts = {};
    // The cell in a tab's grid; a tab that stacks its boxes in a column
    // takes them in order.
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    // Switches and a column or row of controls: the room after the last
    // control is left empty.
    bool stretch = false;
    // Controls: the table and its layout.
    std::span<const ControlCell> cells = {};
    PrefsBoxLayout layout = PrefsBoxLayout::Column;
};

// The boxes of the tab at that position, in tab order.
std::span<const PrefsBoxRow> PrefsBoxesOfTab(int position);

} // namespace zn
