// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/control_table.h"
#include "ui/common/date_rule_dialog_model.h"

namespace zn {

// The task editor's controls that sit in the grid of their frame, in tab
// order; the options have no object names, the window keeps them in order.

// The task's title and description, at the top of the window's grid.
inline constexpr std::array<ControlCell, 4> kTaskEditorTextCells{{
    {"", ControlKind::Label, "Title", 0, 0},
    {"txtTitle", ControlKind::LineEdit, "", 0, 1, 1, 2, 80},
    {"", ControlKind::Label, "Description", 1, 0},
    {"txtDesc", ControlKind::LineEdit, "", 1, 1, 1, 2, 255},
}};

// The task's steps, the charts they are based on and the step's deletion;
// the window lays them out in the Tasks frame.
inline constexpr std::array<ControlCell, 3> kTaskStepControls{{
    {.name = "lstSubTasks", .kind = ControlKind::ListBox, .grid = kPlacedByWindow},
    {.name = "btnDelete", .kind = ControlKind::Button, .text = "&Delete", .grid = kPlacedByWindow},
    {.name = "lblBaseCharts", .kind = ControlKind::Label, .grid = kPlacedByWindow},
}};

// Where a replayed step saves its chart, down the save option frame.
inline constexpr std::array<ControlCell, 2> kTaskSaveOptions{{
    {"", ControlKind::RadioButton, "Save to default chart file"},
    {"", ControlKind::RadioButton, "Prompt user for chart file"},
}};

// A report step's duration: the period and its unit.
inline constexpr std::array<ControlCell, 5> kTaskDurationCells{{
    {"", ControlKind::Label, "Period", 0, 0},
    {.name = "Period", .kind = ControlKind::LineEdit, .row = 0, .column = 1, .maxWidth = 80},
    {"", ControlKind::RadioButton, "&Days", 1, 0, 1, 2},
    {"", ControlKind::RadioButton, "&Months", 2, 0, 1, 2},
    {"", ControlKind::RadioButton, "&Years", 3, 0, 1, 2},
}};

// The date and time a replayed step starts from, and how it is moved.
inline constexpr std::array<ControlCell, 14> kTaskDateCells{{
    {"", ControlKind::RadioButton, "Use specifed date and time", 0, 0, 1, 4},
    {"", ControlKind::RadioButton, "Use current date and time as base", 1, 0, 1, 4},
    {"", ControlKind::RadioButton, "Use chart date and time as base", 2, 0, 1, 4},
    {"", ControlKind::Label, "Date", 3, 0},
    {"txtDate", ControlKind::LineEdit, "", 3, 1},
    {"", ControlKind::Label, "Time", 3, 2},
    {"txtTime", ControlKind::LineEdit, "", 3, 3},
    {"chkBack", ControlKind::CheckBox, "Go to", 4, 0},
    {"cmbPeriod", ControlKind::ComboBox, "", 4, 1, 1, 3},
    {"chkAdjust", ControlKind::CheckBox, "Adjust date by", 5, 0},
    {.name = "txtAdjust",
     .kind = ControlKind::SpinBox,
     .row = 5,
     .column = 1,
     .minimum = -DateRuleEditor::kAdjustLimit,
     .maximum = DateRuleEditor::kAdjustLimit},
    {"cmbAdjust", ControlKind::ComboBox, "", 5, 2, 1, 2},
    {"", ControlKind::Label, "Base chart", 6, 0},
    {.name = "txtBaseCht", .kind = ControlKind::SpinBox, .row = 6, .column = 1, .minimum = 1},
}};

} // namespace zn
