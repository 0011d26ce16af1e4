// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "calc/directions/primary_directions_class.h"
#include "calc/dynamic/dynamic_data.h"
#include "calc/dynamic/dynamic_points.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/settings/calc_settings.h"

namespace zn {

// What a dynamic chart at one moment needs beyond the pass's run data.
struct DynamicChartRequest {
    double julianDay = 0;    // the chart's moment: TT for transits, the progressed moment else
    double siderealTime = 0; // hours
    double arc = 0;          // progressed days, or years for directions and age harmonics
    double longitude = 0;    // place of the chart, degrees west positive
    double longitudeDifference = 0; // radix longitude less the run's, or 0
    double latitude = 0;
    int chartClass = dmTransits; // 2 progressed, 3 directed, 17 transits
    int firstPoint = 1;          // chart points to calculate; first > last: none
    int lastPoint = 0;
    bool equatorial = false; // declinations and right ascensions wanted
    bool precession = false; // a tropical chart corrected by the precession since the radix
    bool angles = true;      // angles and cusps wanted (transit and progressed charts)
    // When set, only the chart points first..last flagged here are
    // calculated (transit and progressed charts).
    bool someOnly = false;
    std::array<bool, 51> wanted{};
    // The bodies' speeds; without them the speeds written are 0.
    bool speeds = true;
};

// The arcs a directed chart found: the direction arc added to every
// longitude and the arc in declination (degrees).
struct DirectionArcs {
    double direction = 0;
    double declination = 0;
};

// Casts the dynamic chart into `dynamicSlot` from the radix chart in
// `radixSlot`: transit and progressed charts from the ephemeris (points
// first..last, at most 50, then the angles), directed charts from the radix
// moved by the direction arc of the direction method, age harmonic
// progressions (methods 13 and 14) as the radix longitudes times the age.
// The primary direction methods 5 and 8 place each point at the longitude
// whose arc of direction to its radix place is the arc of the age (points
// first..last); after van Dam (7) the slot's longitudes are left alone.
DirectionArcs SetupDynamicChart(const DynamicChartRequest& request, int dynamicSlot, int radixSlot,
                                const DynamicSettings& dynamic, const CalcSettings& calc);

// Copies the positions of dynamic points first..last from the slot into
// `row` of the set (-1: the slot number modulo 2), working out midpoints
// (mean of the two speeds), fixed degrees, house cusps, and in directed
// charts every other kind as its stored degree plus the direction arc.
// Fixed stars, Arabic parts, asteroids and orbital-elements bodies keep the
// positions they had (their groups are not loaded by this engine yet).
void FillDynamicPoints(DynamicPointSet& set, double julianDay, double arc, int first, int last,
                       int dynamicSlot, int radixSlot, bool equatorial, int chartClass,
                       const DirectionArcs& arcs, const DynamicSettings& dynamic,
                       const CalcSettings& calc, int row = -1,
                       const std::vector<char>* points = nullptr);

// Results of CalcDynamicPositions.
enum class DynamicPositionsResult {
    Done,
    NoFreeSlot, // every temporary chart slot is held: nothing was calculated
};

// Brings the dynamic points of the pass to the moment `jdUT` (universal
// time) in row `row` of the set: the progressed or directed chart for
// ProgsUsed (the progressed moment JulDayBase + elapsed x ZodiacMult x rate,
// in the ephemeris time of the base), the transit chart for TransitsUsed
// (mirrored about JulDayBase with converse timing, cast at UT + Delta T,
// with the sidereal time of the UT moment). `workSlot` -1 takes a temporary
// slot for the call, released on every path. `onlyPoint` above 0: only that
// dynamic point is brought to the moment (the refinement of one point's
// event), and when it is a chart point or midpoint of points below the
// angles, only the points it stands on are calculated. Directions after van
// Dam move the points from their radix proportional semi-arcs; `initialize`
// (the first call of a run) takes those afresh, as does a call whose radix
// chart or point range differs from the last initialisation.
//
// `scope` narrows the call further: without `speeds` the bodies' speeds are
// not asked for (and read 0); with `points` only the dynamic points flagged
// there (indexed by point number) are brought to the moment, the others'
// rows are left as they were.
struct DynamicPositionsScope {
    bool speeds = true;
    const std::vector<char>* points = nullptr;
};
DynamicPositionsResult CalcDynamicPositions(DynamicPointSet& set, double jdUT,
                                            const DynamicDataClass& data, int radixSlot, int row,
                                            int workSlot = -1, int onlyPoint = 0,
                                            bool initialize = false,
                                            const DynamicPositionsScope& scope = {});

// Primary directions after van Dam in a dynamic run (van_dam_directions.cpp). Each moving point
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

// Whether `vanDam` holds the factors of this run's points and radix chart.
bool VanDamRunPrepared(const PrimaryVanDamClass& vanDam, const DynamicDataClass& data,
                       int radixSlot);

// For every dynamic point first..last: the number i (1..count) of the first
// boundary boundaries[order[i]] that its longitude in `row` lies below; 1
// when it lies below none. order is 1-based; sectors indexed by point.
void FindPointSectors(const DynamicPointSet& set, int first, int last, int count,
                      const std::vector<int>& order, const std::vector<double>& boundaries, int row,
                      std::vector<std::int16_t>& sectors);

} // namespace zn
