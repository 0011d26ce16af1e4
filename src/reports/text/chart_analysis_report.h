// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/settings/report_settings.h"

namespace zn {

// The chart analysis of chart A (ReportChartSlot) and, when set, chart B
// (ReportSecondSlot), with the report point selection already made: times
// and sidereal time, angles, cusps, the selected points with their
// coordinates, horizon place and motion, stations, the lunar phase, the
// balances of modalities and elements, and the chart shape. Stations follow
// the settings' stationary rule, declinations out of bounds their highlight.
// Starts with ReportClear and ends with ReportEnd.
void BuildChartAnalysisReport(const ReportSettings& settings);

// "+69", "-3", "+0": Delta T (days) in whole seconds, truncated.
std::string DeltaTSecondsText(double deltaTDays);

// "; Eq.Time = +3m05s" for an equation of time (minutes) of at most 20
// minutes either way, rounded to the second; "" beyond (no sound value).
std::string EquationOfTimeText(double minutes);

// "Phase:  " + name + " (kth of 8, and dth of 28)" of the Moon's elongation
// from the Sun (0..360 degrees): octant k = Int(angle / 45) + 1, day
// d = Int(angle x 7 / 90) + 1; 359.9 gives octant 8 and day 28.
std::string LunarPhaseText(double angle);

} // namespace zn
