// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/control_table.h"

namespace zn {

// The point selection editor's controls, in tab order. They have no object
// names: the editor takes them by their place in the table.

// The two lists under their captions.
inline constexpr std::array<ControlCell, 4> kPointSelectionListCells{{
    {.name = "", .kind = ControlKind::Label, .text = "Selected Points", .row = 1},
    {.name = "", .kind = ControlKind::Label, .text = "Unselected Points", .row = 1, .column = 1},
    {.name = "", .kind = ControlKind::ListBox, .row = 2},
    {.name = "", .kind = ControlKind::ListBox, .row = 2, .column = 1},
}};

// The point groups "On" and "Off" switch, in the "Quick Select" box.
inline constexpr std::array<ControlCell, 6> kPointSelectionQuickCells{{
    {.name = "",
     .kind = ControlKind::RadioButton,
     .text = "&Planets",
     .columnSpan = 2,
     .checked = true},
    {.name = "", .kind = ControlKind::RadioButton, .text = "&Asteroids", .row = 1, .columnSpan = 2},
    {.name = "", .kind = ControlKind::RadioButton, .text = "&TransNeps", .row = 2, .columnSpan = 2},
    {.name = "", .kind = ControlKind::RadioButton, .text = "Ot&her", .row = 3, .columnSpan = 2},
    {.name = "", .kind = ControlKind::Button, .text = "&On", .row = 4},
    {.name = "", .kind = ControlKind::Button, .text = "O&ff", .row = 4, .column = 1},
}};

} // namespace zn
