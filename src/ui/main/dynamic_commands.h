// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/settings/calc_settings.h"
#include "ui/common/animated_charts.h"

namespace zn {

// The rules of the Dynamic menu's own commands, without a window.

// The clocks opened in this run; the clock window's caption shows it.
extern int ClockCounter;
std::string RealTimeClockCaption(int counter);

// Wheel 1 of the real-time clock: the moving chart of the moment, at the
// selected chart's place, zone, house system, zodiac and coordinates when
// there is one (`chart` not null), else at the default place with the
// default zodiac, its house system and the default coordinates.
void FillClockWheel(AnimWheelRecord& wheel, const CalcChartSlot* chart,
                    const CalcSettings& options);

// The start of a new real-time clock once the animation window is unloaded:
// the clock counted, and its wheel 1 filled from the chart with id `chartId`
// (0: none; it becomes the current chart) or from the defaults. Returns
// the chart, null without one; the clock shows the first page of the View
// menu.
const CalcChartSlot* StartClockWheel(int chartId);

// What the Maximum Accuracy switch tells after it was flipped.
std::string MaxAccuracyMessage(bool on);

} // namespace zn
