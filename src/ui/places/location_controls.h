// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The change location window's controls after its wheel choices, in their
// keyboard order: the natal and relocated choices and the place boxes of
// the location frame's grid, the hidden date and time, the commands (the
// window lays out Apply, OK and Cancel) and the captions.
std::span<const ControlCell> LocationControls();

} // namespace zn
