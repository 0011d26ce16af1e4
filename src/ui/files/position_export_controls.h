// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/control_table.h"

namespace zn {

// The chart data export window's boxes, in tab order. Their controls have
// no object names: the window takes them by their place in the table.

// The two lists of what is exported, with their captions.
inline constexpr std::array<ControlCell, 5> kExportListCells{{
    {.name = "", .kind = ControlKind::Label, .text = "Select types of points:-"},
    {.name = "", .kind = ControlKind::Label, .text = "Select types of data:-", .column = 1},
    {.name = "", .kind = ControlKind::ListBox, .row = 1},
    {.name = "", .kind = ControlKind::ListBox, .row = 1, .column = 1, .rowSpan = 3},
    {.name = "",
     .kind = ControlKind::Label,
     .text = "Use Ctrl+Mouse for multiple selections",
     .row = 2},
}};

// Where the export goes: the clipboard, or the file named below.
inline constexpr std::array<ControlCell, 4> kExportDestinationCells{{
    {.name = "", .kind = ControlKind::RadioButton, .text = "Export to &Clipboard", .columnSpan = 2},
    {.name = "",
     .kind = ControlKind::RadioButton,
     .text = "Export to &File",
     .row = 1,
     .columnSpan = 2},
    {.name = "", .kind = ControlKind::LineEdit, .row = 2},
    {.name = "",
     .kind = ControlKind::Button,
     .text = "&Browse...",
     .row = 2,
     .column = 1,
     .toolTip = "Show file search dialog"},
}};

// How the fields are separated, down its box.
inline constexpr std::array<ControlCell, 2> kExportDelimiterOptions{{
    {.name = "", .kind = ControlKind::RadioButton, .text = "Comma &Quote (CQD)"},
    {.name = "", .kind = ControlKind::RadioButton, .text = "&Tabs"},
}};

// The header lines: the column titles, and the chart details in a record
// format of the user's.
inline constexpr std::array<ControlCell, 4> kExportHeaderCells{{
    {.name = "",
     .kind = ControlKind::CheckBox,
     .text = "Column T&itles",
     .columnSpan = 2,
     .toolTip = "Include line with column names"},
    {.name = "",
     .kind = ControlKind::CheckBox,
     .text = "Chart &Details",
     .row = 1,
     .columnSpan = 2,
     .toolTip = "Include line with chart name, date etc.."},
    {.name = "", .kind = ControlKind::ComboBox, .row = 2},
    {.name = "",
     .kind = ControlKind::Button,
     .text = "&Edit ASCII...",
     .row = 2,
     .column = 1,
     .toolTip = "Edit ASCII data record format definition"},
}};

// The commands below the boxes.
inline constexpr std::array<ControlCell, 2> kExportCommandCells{{
    {.name = "", .kind = ControlKind::Button, .text = "&Export", .toolTip = "Start data export"},
    {.name = "", .kind = ControlKind::Button, .text = "&Quit", .toolTip = "Exit"},
}};

} // namespace zn
