// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// Texts of values that a chart of the calculated chart list holds, by slot
// number (1..114; any other number throws std::out_of_range, as ChartSlot
// does).

// The chart's latitude as LatitudeText ("33°S52'"), with "G" appended when the
// chart was calculated with the geocentric latitude ("33°S52'G").
std::string ChartLatitudeText(int slot);

// The plus-minus accuracy of the chart's calculated time (a return's timing
// uncertainty, kept in seconds in the chart record's rate value) as
// PlusMinusSpanText gives it: "" when there is none, "(±45 secs)",
// "(±2 mins)", "(±1.5 hrs)".
std::string PlusMinusTimeText(int slot);

} // namespace zn
