// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/settings/report_settings.h"

namespace zn {

// The Arabic parts of the parts file settings.PartsFileName (in the "Points
// & Colors" folder) for chart A (ReportChartSlot), each with its position
// and the aspects it receives from the selected points 1..50 of chart A, or
// in synastry of chart B, under the Arabic parts aspect set and the
// rulership system settings.RulershipSystem. Parts marked for day or night
// charts are listed only for charts of that kind (day: the Sun above the
// horizon). A part whose chain of parts runs deeper than ten or back to
// itself says so on its line. The report point selection is already made.
// Starts with ReportClear and ends with ReportEnd; the aspect set and the
// temporary slot it takes are given back on every way out, also when an
// operand out of range stops the report (thrown as std::runtime_error).
void BuildArabicPartsReport(const ReportSettings& settings);

} // namespace zn
