// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>

namespace zn {

// The report window's chart button: the chart selection window opened for
// the report window (caller "B") with the report's chart selected. A chart
// applied there becomes CurrentChartSlot and reDisplay builds the report
// again. Installed by the main window; unset, the button stays off.
using ReportChartChooser =
    std::function<void(int reportChartId, const std::function<void()>& reDisplay)>;
extern ReportChartChooser ReportViewChooseChart;

} // namespace zn
