#pragma once

#include <cstdint>

class QTreeWidget;

namespace zn {

// Retained charts of the calculated chart list: the slot forms of the file
// functions of data/retained_charts.h, with each slot's comment and events,
// and the commands that retain the charts selected in the main window.

// Writes the slot's chart to the file of its chart id by mode (0: the retain
// file, 1: the chart's own file) as that record, in both layouts.
void RetainChart(int slot, int mode, std::int32_t record);
// Reads record 1 of the chart's own file into the slot with its comment and
// events; false, with the slot unchanged, when it cannot be read.
bool LoadRetainedChart(int chartId, int slot);

// Rebuilds the retain file from the charts 1..ChartIdCounter whose retained
// mark is set. A chart in no slot is read from its own file, without taking
// a slot for it.
void SaveRetainedCharts();
// Empties the retain file set and clears the retained mark of every chart
// slot.
void ClearRetainedChartsAndMarks();

// The selection of the main window's chart list view (rows 1..row count,
// each row's chart id in its user data).
int GetChartSelCount(const QTreeWidget& lvCharts);
bool ChartItemIsSelected(const QTreeWidget& lvCharts, int row);

// Appends each selected chart of the main window's list to the retain file
// and marks it retained; with clearFirst the retained set is emptied first.
void RetainSelectedCharts(const QTreeWidget& lvCharts, bool clearFirst);
// The Chart menu's retain command: asks before replacing a retained set and
// reports how many charts were retained.
void ChartRetainClick(const QTreeWidget& lvCharts);

} // namespace zn
