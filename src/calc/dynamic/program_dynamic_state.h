// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>

namespace zn {

class DynamicReportClass;

// The program's dynamic state has one owner: the settings (DynamicState,
// declared with DynamicSettings), the three report stores over them and the
// one report writer (DynamicReportWriter) over them, each with its reset.
// Engines, the report writer and the report's lines read only the settings
// they are handed.

// A report store over the program's dynamic settings, and the program's
// three stores (DynamicReport, GraphicEphemerisReport, CalendarReport) made
// afresh so: at start-up, by a reset, and wherever the program replaces one.
std::unique_ptr<DynamicReportClass> MakeProgramDynamicReport();
void MakeProgramDynamicReports();

} // namespace zn
