// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"
#include "ui/entry/chart_entry_form.h"

namespace zn {

// The life events window's controls in the order they are made: the event
// list and its buttons, the window's buttons, the event's boxes, the
// automatic look-up. The buttons whose texts come from the string table
// are listed without one.
std::span<const ControlCell> EventEntryControls();

// The captions of the "Event Details" grid, made after its date arrows.
std::span<const ControlCell> EventEntryCaptions();

// A line edit of the event's details and the field of the model it holds,
// in the order the window writes them.
struct EventEntryBox {
    const char* name;
    ChartEntryField field;
};
std::span<const EventEntryBox> EventEntryTextBoxes();

// The controls of the event's details, by object name, which the window
// greys while no event is chosen: its boxes and their buttons, the date's
// arrows, and the comment and delete buttons.
std::span<const char* const> EventDetailControls();

// The box that takes the focus after a step that leaves the model's focus
// on `field` (the date or the time), or nullptr for none.
const char* EventEntryFocusControl(ChartEntryField field);

} // namespace zn
