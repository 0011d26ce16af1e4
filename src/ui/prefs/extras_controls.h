// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/click_row.h"
#include "ui/common/control_table.h"
#include "ui/prefs/extras_model.h"

namespace zn {

// The ten kinds of point, five to a column; their texts come from the
// string table.
inline constexpr std::array<ControlCell, 10> kExtrasKindCells{{
    {"optPType_0", ControlKind::RadioButton, "", 0, 0},
    {"optPType_1", ControlKind::RadioButton, "", 1, 0},
    {"optPType_2", ControlKind::RadioButton, "", 2, 0},
    {"optPType_3", ControlKind::RadioButton, "", 3, 0},
    {"optPType_4", ControlKind::RadioButton, "", 4, 0},
    {"optPType_5", ControlKind::RadioButton, "", 0, 1},
    {"optPType_6", ControlKind::RadioButton, "", 1, 1},
    {"optPType_7", ControlKind::RadioButton, "", 2, 1},
    {"optPType_8", ControlKind::RadioButton, "", 3, 1},
    {"optPType_9", ControlKind::RadioButton, "", 4, 1},
}};

// The selected point's look, in its grid and in tab order: its abbreviation,
// then (after the glyph box, which the window makes at row 1, column 1) the
// glyph's font with the buttons that choose it, its colour and its glyph
// characters. Font and colour go in a row of their own below.
inline constexpr std::array<ControlCell, 2> kExtrasAbbrCells{{
    {"", ControlKind::Label, "Abbr", 0, 0},
    {.name = "txtAbbr", .kind = ControlKind::LineEdit, .row = 0, .column = 1, .maxLength = 7},
}};
inline constexpr std::array<ControlCell, 5> kExtrasLookCells{{
    {"", ControlKind::Label, "Glyph/s", 1, 0},
    {"lblFont", ControlKind::Label, "", 2, 0, 1, 3},
    {.name = "btnFont", .kind = ControlKind::Button, .text = "&Font...", .grid = kPlacedByWindow},
    {.name = "btnColor", .kind = ControlKind::Button, .text = "&Color...", .grid = kPlacedByWindow},
    {.name = "btnCharMap",
     .kind = ControlKind::Button,
     .text = ">",
     .row = 1,
     .column = 2,
     .toolTip = "Glyph characters"},
}};

// The extra points editor's buttons and options whose click is one command
// of the model: the ten kinds of point, then Delete.
inline constexpr std::array<ClickRow<ExtrasModel>, 11> kExtrasClicks{{
    {"optPType_0", [](ExtrasModel& m) { m.FillAvailableList(0); }},
    {"optPType_1", [](ExtrasModel& m) { m.FillAvailableList(1); }},
    {"optPType_2", [](ExtrasModel& m) { m.FillAvailableList(2); }},
    {"optPType_3", [](ExtrasModel& m) { m.FillAvailableList(3); }},
    {"optPType_4", [](ExtrasModel& m) { m.FillAvailableList(4); }},
    {"optPType_5", [](ExtrasModel& m) { m.FillAvailableList(5); }},
    {"optPType_6", [](ExtrasModel& m) { m.FillAvailableList(6); }},
    {"optPType_7", [](ExtrasModel& m) { m.FillAvailableList(7); }},
    {"optPType_8", [](ExtrasModel& m) { m.FillAvailableList(8); }},
    {"optPType_9", [](ExtrasModel& m) { m.FillAvailableList(9); }},
    {"btnDel", [](ExtrasModel& m) { m.btnDel_Click(); }},
}};

} // namespace zn
