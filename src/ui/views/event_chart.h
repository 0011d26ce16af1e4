// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zn {

class DynamicReportClass;

// The charts of a dynamic report line's moment: which are made and on
// which page of the View menu's list they show.
struct EventChartPlan {
    bool progressed = false; // a progressed or directed chart of the radix
    bool transits = false;   // a transits chart of the moment
    bool radixFirst = false; // the radix chart leads the page
    int pageEntry = 1;       // "ViewMenu" entry: 1 single wheel, 6 bi-wheel
};
// Types 3-7 and 9 need a progressed or directed chart, 1-4 and 8 (and a
// primary direction shown as transits) a transits chart; 1, 5 and 7 put
// the radix first; 1, 3, 4, 5 and 7 use the bi-wheel page.
EventChartPlan EventChartPlanOf(int reportType);

// ShowEventChart: the chart for the moment of line `line` of the program's
// dynamic report, with the radix or progressed chart where the line
// relates two, listed and shown on a page in the chart window. A primary
// direction first says it cannot be shown in a wheel; OK shows a transits
// chart instead, Cancel nothing. The charts made; none for a line outside
// the report.
std::vector<std::int16_t> ShowEventChart(DynamicReportClass& report, int line);

} // namespace zn
