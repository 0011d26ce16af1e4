// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The life events window's controls in the order they are made: the event
// list and its buttons, the window's buttons, the event's boxes, the
// automatic look-up. The buttons whose texts come from the string table
// are listed without one.
std::span<const ControlCell> EventEntryControls();

// The captions of the "Event Details" grid, made after its date arrows.
std::span<const ControlCell> EventEntryCaptions();

} // namespace zn
