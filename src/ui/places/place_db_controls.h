// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The place database window's controls after its list, in their keyboard
// order: the place boxes, the file's name and counts, the name order and
// the buttons. The window lays out all but the command buttons, which the
// table puts two to a row in grid 0.
std::span<const ControlCell> PlaceDbControls();

} // namespace zn
