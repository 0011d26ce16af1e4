// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/control_table.h"

namespace zn {

// The asteroid selection editor's controls, in tab order. They have no
// object names: the editor takes them by their place in the table.

// The file's name, location and description, and the two lists' captions
// above them; the status line across the foot.
inline constexpr std::array<ControlCell, 9> kAsteroidFieldCells{{
    {.name = "", .kind = ControlKind::Label, .text = "File Name"},
    {.name = "", .kind = ControlKind::Label, .column = 1, .columnSpan = 2},
    {.name = "", .kind = ControlKind::Label, .text = "Location", .row = 1},
    {.name = "",
     .kind = ControlKind::LineEdit,
     .row = 1,
     .column = 1,
     .columnSpan = 2,
     .readOnly = true},
    {.name = "", .kind = ControlKind::Label, .text = "Description", .row = 2},
    {.name = "", .kind = ControlKind::LineEdit, .row = 2, .column = 1, .columnSpan = 2},
    {.name = "", .kind = ControlKind::Label, .row = 3, .columnSpan = 2},
    {.name = "", .kind = ControlKind::Label, .row = 3, .column = 2},
    {.name = "", .kind = ControlKind::Label, .text = "Ready", .row = 5, .columnSpan = 4},
}};

// Where the available asteroids come from, down the "Location" box.
inline constexpr std::array<ControlCell, 4> kAsteroidLocationCells{{
    {.name = "", .kind = ControlKind::RadioButton, .text = "Zenthra"},
    {.name = "", .kind = ControlKind::RadioButton, .text = "Corvane"},
    {.name = "", .kind = ControlKind::RadioButton, .text = "Swiss Ephemeris"},
    {.name = "", .kind = ControlKind::Button, .text = "Refresh List"},
}};

// The lists' order, down the "Display Order" box.
inline constexpr std::array<ControlCell, 2> kAsteroidOrderCells{{
    {.name = "", .kind = ControlKind::RadioButton, .text = "By N&umber"},
    {.name = "", .kind = ControlKind::RadioButton, .text = "By N&ame", .checked = true},
}};

// The range that "On" and "Off" switch, in the "Quick Select" box.
inline constexpr std::array<ControlCell, 6> kAsteroidQuickCells{{
    {.name = "", .kind = ControlKind::Label, .text = "&From"},
    {.name = "", .kind = ControlKind::LineEdit, .text = "A", .column = 1},
    {.name = "", .kind = ControlKind::Label, .text = "&To", .row = 1},
    {.name = "", .kind = ControlKind::LineEdit, .text = "Z", .row = 1, .column = 1},
    {.name = "", .kind = ControlKind::Button, .text = "&On", .row = 2},
    {.name = "", .kind = ControlKind::Button, .text = "O&ff", .row = 2, .column = 1},
}};

} // namespace zn
