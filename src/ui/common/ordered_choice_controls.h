// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"
#include "ui/common/ordered_choice_model.h"

namespace zn {

// The ordered choice window's buttons in their keyboard order: Move Up,
// Move Down, Show and Hide in its side column (box 0), then OK and Cancel,
// which the window puts at the column's foot.
std::span<const ControlCell> OrderedChoiceButtons();

// What each of the side column's buttons does to the model, by the button's
// object name.
struct OrderedChoiceCommand {
    const char* name;
    void (OrderedChoiceModel::*command)();
};
std::span<const OrderedChoiceCommand> OrderedChoiceCommands();

} // namespace zn
