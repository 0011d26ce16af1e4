// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "core/records/chart_record.h"

namespace zn {

// The texts under which a chart is shown. Names are cut at their first NUL
// and trimmed before use.

// The chart's name; its second name (of BaseDetails) when the name is empty;
// "(No name)" when both are.
std::string ChartDisplayName(const ChartRecord& record);

// The second name, only when it and the name are both not empty and differ
// (exactly: "Smith" and "SMITH" differ); otherwise "".
std::string SecondChartName(const ChartRecord& record);

// The name of an event or transit chart after its date changed: a name
// beginning with "Transits" (any case) becomes "Transits " + dateText, one
// beginning with "Event of" (any case) "Event of " + dateText; any other name
// comes back unchanged.
std::string MakeEventChartName(const std::string& name, const std::string& dateText);

} // namespace zn
