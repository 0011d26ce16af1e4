// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/click_row.h"
#include "ui/common/control_table.h"
#include "ui/prefs/toolbar_editor_model.h"

namespace zn {

// The headings above the toolbar editor's two lists.
inline constexpr std::array<ControlCell, 2> kToolbarEditorHeadings{{
    {"", ControlKind::Label, "Available Toolbar Buttons", 0, 0},
    {"", ControlKind::Label, "Current Toolbar Buttons", 0, 2},
}};

// The arrows that move the chosen button of the toolbar up and down.
inline constexpr std::array<ClickRow<ToolbarEditorModel>, 2> kToolbarEditorClicks{{
    {"UpDown1Up", [](ToolbarEditorModel& m) { m.MoveVisibleEntry(-1); }},
    {"UpDown1Down", [](ToolbarEditorModel& m) { m.MoveVisibleEntry(+1); }},
}};

} // namespace zn
