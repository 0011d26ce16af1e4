#pragma once

#include "core/settings/calc_settings.h"

namespace zn {

// Recalculate the chart in its own slot with the coordinates (1 <-> 2), the
// zodiac (tropical <-> the sidereal setting, with its house system) or the
// node type switched; the chart id and the saved and retained flags are kept.
// False, with nothing changed, for a chart without own data and, for
// coordinates and zodiac, for a draconic chart.
bool ToggleChartCoords(int slot, const CalcSettings& options);
bool ToggleChartZodiac(int slot, const CalcSettings& options);
bool ToggleChartNode(int slot, const CalcSettings& options);

} // namespace zn
