// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "core/records/chart_record.h"

namespace zn {

// The wheels of the animated chart window: filled by the main window's
// animation commands and the animation chart selection, changed by the
// location picker, read and recalculated by the window.

// One wheel of an animated page.
struct AnimWheelRecord {
    bool InUse = false;
    std::int16_t Method = 0; // -1 transits at the default place, 0 fixed, 1..15 the methods
    bool Fixed = false;      // Method is 0
    std::int16_t BaseChartId = 0;
    ChartRecord Chart; // the chart calculated for the wheel
    bool Converse = false;
    bool Precessed = false;
    double Multiplier = 1; // 1, 2, 0.5, -1, -2 or -0.5: the rate of arc directions
    // Set by the location picker when it gave the wheel another zone, with
    // the zone (hours) the wheel had before; cleared by the animation.
    bool ZoneChanged = false;
    double PreviousZone = 0;
};

constexpr int kAnimWheels = 5;
// The animation window's wheels 1..5 (element 0 unused).
extern std::array<AnimWheelRecord, kAnimWheels + 1> AnimatedCharts;
} // namespace zn
