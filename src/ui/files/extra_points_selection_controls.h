// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/control_table.h"

namespace zn {

// The extra points editor's controls, in tab order. They have no object
// names: the editor takes them by their place in the table.

// The file's name on top of the window.
inline constexpr std::array<ControlCell, 2> kExtraPointsFileCells{{
    {.name = "", .kind = ControlKind::Label, .text = "File Name"},
    {.name = "", .kind = ControlKind::LineEdit, .row = 1, .columnSpan = 2, .readOnly = true},
}};

// The "Midpoints" box: the two point lists, the commands between them and
// the list of the chosen midpoints.
inline constexpr std::array<ControlCell, 9> kExtraPointsMidpointCells{{
    {.name = "",
     .kind = ControlKind::Label,
     .text = "All midpoints between these points:",
     .columnSpan = 3},
    {.name = "", .kind = ControlKind::ListBox, .row = 1, .rowSpan = 3},
    {.name = "", .kind = ControlKind::ListBox, .row = 1, .column = 2, .rowSpan = 3},
    {.name = "",
     .kind = ControlKind::Label,
     .text = "Ctrl+Mouse for multiple selections",
     .row = 4,
     .columnSpan = 3},
    {.name = "", .kind = ControlKind::Button, .text = "->&On", .row = 1, .column = 3},
    {.name = "", .kind = ControlKind::Button, .text = "O&ff<-", .row = 2, .column = 3},
    {.name = "", .kind = ControlKind::Button, .text = "Cl&ear", .row = 3, .column = 3},
    {.name = "", .kind = ControlKind::Label, .column = 4},
    {.name = "", .kind = ControlKind::ListBox, .row = 1, .column = 4, .rowSpan = 4},
}};

// The "Fixed Positions" box: the position typed, its commands, the list.
inline constexpr std::array<ControlCell, 6> kExtraPointsFixedCells{{
    {.name = "", .kind = ControlKind::Label, .text = "Position to Add"},
    {.name = "", .kind = ControlKind::LineEdit, .row = 1},
    {.name = "", .kind = ControlKind::Button, .text = "&Add", .row = 1, .column = 1},
    {.name = "", .kind = ControlKind::Label, .row = 2},
    {.name = "", .kind = ControlKind::Button, .text = "&Delete", .row = 2, .column = 1},
    {.name = "", .kind = ControlKind::ListBox, .row = 3, .columnSpan = 2},
}};

} // namespace zn
