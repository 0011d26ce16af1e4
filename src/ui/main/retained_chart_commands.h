// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calc/chartlist/retained_chart_slots.h"

class QTreeWidget;

namespace zn {

// The commands that retain the charts selected in the main window (the slot
// forms of the retained-chart files are calc/chartlist/retained_chart_slots.h).

// The selection of the main window's chart list view (rows 1..row count,
// each row's chart id in its user data).
int GetChartSelCount(const QTreeWidget& lvCharts);
bool ChartItemIsSelected(const QTreeWidget& lvCharts, int row);

// Appends each selected chart of the main window's list to the retain file
// and marks it retained; with clearFirst the retained set is emptied first
// (the Chart menu's retain command is ChartMenuCommands::ChartRetain_Click).
void RetainSelectedCharts(const QTreeWidget& lvCharts, bool clearFirst);

} // namespace zn
