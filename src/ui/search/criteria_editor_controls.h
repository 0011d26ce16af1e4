// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The criteria editor's controls, frame by frame, in the order they are
// made (which is their tab order). They carry no object names: the window
// keeps each in its member, taken in the table's order.

// The buttons beside the condition list, and those between it and the
// builder (Add, Replace).
std::span<const ControlCell> CriteriaListButtons();
std::span<const ControlCell> CriteriaAddButtons();
// "Chart Files to Search": the three choices and the list of chosen files in
// the frame's grid, then the buttons beside them.
std::span<const ControlCell> CriteriaFileChoices();
std::span<const ControlCell> CriteriaFileButtons();
// "Time Period to Search": the four boxes, then the captions of the grid.
std::span<const ControlCell> CriteriaPeriodCells();
// The condition builder: the modifier column, the item lists, the radix
// choice below them, the midpoint grid and the options under the frames.
std::span<const ControlCell> CriteriaModifierColumn();
std::span<const ControlCell> CriteriaItemLists();
std::span<const ControlCell> CriteriaRadixChoices();
std::span<const ControlCell> CriteriaMidpointCells();
std::span<const ControlCell> CriteriaBuilderOptions();
// Search and Quit.
std::span<const ControlCell> CriteriaSearchButtons();

} // namespace zn
