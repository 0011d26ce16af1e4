// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The radius search window's controls in their keyboard order: the point's
// latitude and longitude and the distance in the grid, Start Search and
// Cancel (the window's bottom row), and the captions.
std::span<const ControlCell> SearchLLControls();

} // namespace zn
