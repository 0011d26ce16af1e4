// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/records/chart_record.h"
#include "core/settings/calc_settings.h"

namespace zn {

// Calculates a stored chart record of any kind into slot `target` and
// returns the slot, as CalcChartRecord (calc/derived) does with the keeping
// its caller chose. Empty: radix kinds by CalcRadixChart, other kinds give
// no chart.
using ChartRecordCalculation =
    std::function<int(const ChartRecord& record, const std::string& comment,
                      const EventList& events, const std::string& savedPath,
                      std::int32_t recordNumber, int target, const CalcSettings& options)>;

// Recalculate the chart in its own slot with the coordinates (1 <-> 2), the
// zodiac (tropical <-> the sidereal setting, with its house system) or the
// node type switched; the chart id and the saved and retained flags are kept.
// False, with nothing changed, for a chart without own data and, for
// coordinates and zodiac, for a draconic chart.
bool ToggleChartCoords(int slot, const CalcSettings& options,
                       const ChartRecordCalculation& calculate = {});
bool ToggleChartZodiac(int slot, const CalcSettings& options,
                       const ChartRecordCalculation& calculate = {});
bool ToggleChartNode(int slot, const CalcSettings& options,
                     const ChartRecordCalculation& calculate = {});

} // namespace zn
