// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The chart selection window's foot, in the order its controls are made:
// the two switches one above the other, so that the fixed width holds them
// beside the buttons, and past the room left over OK and Cancel.
enum ChartSelFootBox { kChartSelSwitches, kChartSelFoot };
std::span<const ControlCell> ChartSelFootControls();

} // namespace zn
