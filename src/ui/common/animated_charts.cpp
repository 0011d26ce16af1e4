// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/animated_charts.h"

#include "platform/program_state.h"

namespace zn {

// Holds the animation wheels and registers a reset that returns every element to its default
// values.
std::array<AnimWheelRecord, kAnimWheels + 1> AnimatedCharts{};

ZN_PROGRAM_STATE_RESET(kResetUi + 33, AnimatedCharts, [] { AnimatedCharts = {}; });

} // namespace zn
