// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

namespace zn {

// The group boxes of a Preferences tab that hold only radio buttons or only
// check boxes, as plain rows in their grid cells.
enum class PrefsBoxKind {
    // Radio buttons named base_<id>, one button group.
    Options,
    // Check boxes, each of its own name.
    Switches,
};

struct PrefsBoxRow {
    const char* caption;
    PrefsBoxKind kind;
    // Options: the buttons' base name and ids (empty: 0, 1, ...).
    const char* base;
    std::vector<int> ids;
    // Switches: the boxes' object names.
    std::vector<const char*> names;
    std::vector<const char*> texts;
    // The cell in a tab's grid; a tab that stacks its boxes in a column
    // takes them in order.
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    // Switches: the room below the boxes is left empty.
    bool stretch = false;
};

// The boxes of the tab at that position, in tab order.
std::span<const PrefsBoxRow> PrefsBoxesOfTab(int position);

} // namespace zn
