// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/control_table.h"

namespace zn {

// The colour editor's controls beside its grid, in tab order. They have no
// object names: the editor takes them by their place in the table.

// The chosen item's name and the command that sets its colour.
inline constexpr std::array<ControlCell, 3> kColourItemCells{{
    {.name = "", .kind = ControlKind::Label, .text = "Item Name", .row = 1, .column = 1},
    {.name = "", .kind = ControlKind::Label, .row = 2, .column = 1},
    {.name = "", .kind = ControlKind::Button, .text = "Color...", .row = 3, .column = 1},
}};

// The background the grid is drawn on, down the "Video Style" box.
inline constexpr std::array<ControlCell, 2> kColourVideoCells{{
    {.name = "", .kind = ControlKind::RadioButton, .text = "&Normal", .checked = true},
    {.name = "", .kind = ControlKind::RadioButton, .text = "&Reverse"},
}};

} // namespace zn
