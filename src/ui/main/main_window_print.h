// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "ui/print/print_wait_model.h"

namespace zn {

class MainMenuHost;

// The chart ids of the main chart list's selected rows, in list order.
std::vector<std::int16_t> SelectedMainChartIds(MainMenuHost& main);

// "Print Chart" (grid false) and "Print Grid": the View menu's chart or
// grid page, printed once for each selected chart of the main list with
// that one chart, or queued as one job per chart.
PrintJobRequest MainMenuPrintRequest(MainMenuHost& main, bool grid);

} // namespace zn
