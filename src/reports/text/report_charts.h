// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/settings/calc_settings.h"

namespace zn {

// Charts without one real moment in the sky: directed, harmonic, antiscia
// and Vedic charts, and combined charts other than the Davison chart.
bool IsSyntheticChart(int slot);
// The group composite with a derived Ascendant (combined, type 14).
bool IsGroupComposite(int slot);

// The chart class whose orbs apply between two charts: a progressed or
// directed second chart takes its own orbs, any other those of the first.
int OrbChartClass(int firstSlot, int secondSlot);

// Chart A of a report and the chart whose points aspect it: chart B as the
// report shows it (the superimposed chart) in synastry, chart A itself
// otherwise.
struct ReportAspectCharts {
    int chartA = 0;
    int aspected = 0;
    bool synastry = false;
    int column = 1;      // the aspected chart's column in the report point selection
    int orbClass = 0;    // the chart class whose orbs apply
    int coordinates = 1; // the charts' common coordinate system, 2 when they differ
};
// The charts of the report about to be written, from the report chart slots.
ReportAspectCharts TheReportCharts();

// The lunar phase with Moon - Sun elongation `phaseAngle` (degrees) next to
// the moment of the chart in `slot`: the one before it for direction -1,
// else the one after. The Moon's longitude (degrees, the chart's zodiac) and
// the Julian day (ephemeris time) of the phase; false when the search fails.
bool FindChartLunarPhase(int slot, double phaseAngle, int direction, const CalcSettings& options,
                         double& phaseLongitude, double& phaseJulianDay);

} // namespace zn
