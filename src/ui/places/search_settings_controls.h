// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The search settings window's controls in their keyboard order: the two
// choices (the window lays them out), the place boxes in the location frame
// (grid 0), the zodiac, house and coordinate lists (grid 1), OK and Cancel
// and the captions.
std::span<const ControlCell> SearchSettingsControls();

} // namespace zn
