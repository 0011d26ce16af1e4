// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

namespace zn {

// Retained charts of the calculated chart list: the slot forms of the file
// functions of calc/chartlist/retained_charts.h, with each slot's comment
// and events.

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

} // namespace zn
