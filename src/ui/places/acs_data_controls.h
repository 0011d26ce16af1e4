// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The atlas look-up window's controls in their keyboard order: the typed
// place, date and time (grid 0), the found values (grid 1), the buttons
// (the window lays them out) and the captions.
std::span<const ControlCell> AcsDataControls();

} // namespace zn
