#pragma once

#include "calc/directions/primary_directions_class.h"
#include "calc/dynamic/dynamic_data.h"
#include "calc/dynamic/dynamic_points.h"

namespace zn {

// Primary directions after van Dam in a dynamic run. Each moving point
// keeps for life its proportional place in its diurnal semi-arc, measured
// from the meridian; the MC is directed by the solar arc of the progressed
// moment, and each point returns to the ecliptic at the same proportion of
// its semi-arc from the directed meridian.

// Prepares the run: the radix positions of points FromPP..ToPP (a transit
// chart of the radix moment cast in `workSlot`, written to `row`) and their
// factors, kept in `vanDam`.
void PD_InitializeRadix(PrimaryVanDamClass& vanDam, DynamicPointSet& set,
                        const DynamicDataClass& data, int radixSlot, int workSlot, int row);

// The directed longitudes of points FromPP..ToPP at `jd` (universal time;
// its obliquity and zodiac offset) for the progressed moment JulDayBase +
// `offset` days, written to `row`. Points whose factor could not be formed
// keep their row position.
void PD_CalcDynamicStep(const PrimaryVanDamClass& vanDam, DynamicPointSet& set,
                        const DynamicDataClass& data, double jd, double offset, int radixSlot,
                        int workSlot, int row);

// The program's van Dam and primary directions objects (made when the
// start-up has not made them).
PrimaryVanDamClass& ProgramVanDam();
PrimaryDirectionsClass& ProgramPrimaryDirections();

// Whether `vanDam` holds the factors of this run's points and radix chart.
bool VanDamRunPrepared(const PrimaryVanDamClass& vanDam, const DynamicDataClass& data,
                       int radixSlot);

} // namespace zn
