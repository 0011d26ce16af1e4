// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"
#include "ui/entry/chart_entry_form.h"

namespace zn {

class ChartEntryModel;

// The chart entry window's grids, in the order the control table names them.
enum ChartEntryGrid { kBirthGrid, kChartSettingsGrid };

// The chart entry window's controls in the order they are made: the birth
// data boxes, the buttons, the lists, and the captions beside them.
std::span<const ControlCell> ChartEntryControls();

// A control of the window and the field of the model it shows.
struct ChartEntryBox {
    const char* name;
    ChartEntryField field;
};
// The line edits, whose text is the field's text.
std::span<const ChartEntryBox> ChartEntryTextBoxes();
// The lists, whose current row is the field's index.
std::span<const ChartEntryBox> ChartEntryListBoxes();
// The object name of the control that shows a field, where the focus goes
// to it: its box or list, the place list, the rating list, or the comment
// button for the comment.
const char* ChartEntryControlOf(ChartEntryField field);

// The window's tab order by object name: the birth data top to bottom, then
// its buttons (a box left for one of its buttons skips its check), then the
// chart settings, the comment and events buttons, the default place and the
// window's buttons.
std::span<const char* const> ChartEntryTabOrder();

// The buttons whose texts the string table's group 100 holds, by object
// name and entry, set after the window's tagged texts.
struct ChartEntryStringButton {
    const char* name;
    int entry;
};
std::span<const ChartEntryStringButton> ChartEntryStringButtons();

// The tool tip of the date's arrows over part `part` (0 to 2) of the date.
const char* ChartEntryDateArrowTip(int part);

// The buttons whose click is one step of the window's model, by object name.
struct ChartEntryButtonCommand {
    const char* name;
    void (ChartEntryModel::*click)();
};
std::span<const ChartEntryButtonCommand> ChartEntryButtonCommands();

} // namespace zn
