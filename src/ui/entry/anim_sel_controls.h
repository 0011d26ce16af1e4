// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The animation chart selection's method frame, in the order its controls
// are made: the method list, the converse and precession switches, and the
// arc multiplier with its caption. The window lays them out.
std::span<const ControlCell> AnimSelMethodControls();

} // namespace zn
