// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The page browser's panel along its foot, one row in the order its
// controls are made: the two switches, then, past the room left over, the
// buttons, which leave Enter to the grid of pages.
std::span<const ControlCell> PageBrowserPanelControls();

} // namespace zn
