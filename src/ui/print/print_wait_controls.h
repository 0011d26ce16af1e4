// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/control_table.h"

namespace zn {

// The print dialog's output options in their grid, in tab order: colour or
// black, and the copies with their caption at its right edge. They have no
// object names; the dialog keeps them in this order.
inline constexpr std::array<ControlCell, 4> kPrintWaitOptionCells{{
    {.name = "",
     .kind = ControlKind::RadioButton,
     .text = "Color/&GreyScale",
     .row = 0,
     .column = 0,
     .checked = true},
    {"", ControlKind::RadioButton, "&Black Only", 1, 0},
    {"", ControlKind::LineEdit, "1", 0, 2, 1, 1, 0, 50},
    {.name = "", .kind = ControlKind::Label, .text = "C&opies", .column = 1, .alignRight = true},
}};

// The dialog's commands along its foot, in tab order; Print is the default.
// They have no object names either.
inline constexpr std::array<ControlCell, 5> kPrintWaitButtons{{
    {.name = "", .kind = ControlKind::Button, .text = "&Print", .isDefault = true},
    {"", ControlKind::Button, "&Queue..."},
    {"", ControlKind::Button, "&Setup..."},
    {"", ControlKind::Button, "Pre&view..."},
    {"", ControlKind::Button, "&Cancel"},
}};

} // namespace zn
