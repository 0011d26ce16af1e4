// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The controls of "Import Charts and Settings", in the order they are made
// (their tab order): the two lists with their captions and buttons, the
// choices for files of the same name (in their frame), then the commands.
std::span<const ControlCell> ImportListControls();
std::span<const ControlCell> ImportExistingChoices();
std::span<const ControlCell> ImportCommands();

} // namespace zn
