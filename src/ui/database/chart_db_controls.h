// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The chart database window's controls, which its own code lays out, in
// the order they are made (which is their tab order): the file's boxes and
// buttons above the chart list, then the commands and options beside it.
std::span<const ControlCell> ChartDbFileControls();
std::span<const ControlCell> ChartDbCommandControls();

// The buttons that drop the window's action menu down, each showing the
// menu's group of that number (print, delete, find, export).
struct ChartDbMenuButton {
    const char* name;
    int group;
};
std::span<const ChartDbMenuButton> ChartDbMenuButtons();

} // namespace zn
