#pragma once

#include "core/settings/calc_settings.h"

namespace zn {

// Charts without one real moment in the sky: directed, harmonic, antiscia
// and Vedic charts, and combined charts other than the Davison chart.
bool IsSyntheticChart(int slot);
// The group composite with a derived Ascendant (combined, type 14).
bool IsGroupComposite(int slot);

// The lunar phase with Moon - Sun elongation `phaseAngle` (degrees) next to
// the moment of the chart in `slot`: the one before it for direction -1,
// else the one after. The Moon's longitude (degrees, the chart's zodiac) and
// the Julian day (ephemeris time) of the phase; false when the search fails.
bool FindChartLunarPhase(int slot, double phaseAngle, int direction, const CalcSettings& options,
                         double& phaseLongitude, double& phaseJulianDay);

} // namespace zn
