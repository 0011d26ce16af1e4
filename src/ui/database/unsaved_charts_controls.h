// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The controls of "Unsaved Charts" that a table makes, in the order they are
// made (their tab order); the dialog lays them out itself. The save frame's
// file name and buttons, then the commands at the foot.
std::span<const ControlCell> UnsavedSaveControls();
std::span<const ControlCell> UnsavedCommands();

} // namespace zn
