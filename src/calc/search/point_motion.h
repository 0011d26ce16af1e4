// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/chartlist/calc_chart_slot.h"
#include "core/records/chart_record.h"
#include "core/settings/calc_settings.h"
#include "platform/progress.h"

namespace zn {

// Point motion: the longitude search that returns build on, the expected
// accuracy of the ephemeris, stations, and mean motions.
//
// Julian days here are ephemeris time (TT), T is Julian centuries since 1900
// January 0.5 (TT), longitudes degrees 0..360 in the zodiac of the slot or of
// the zodiac code given, speeds degrees per day.

enum class SearchOutcome {
    Found,     // the point reached the target within the tolerance
    Failed,    // no convergence, or a position the ephemeris could not give
    Cancelled, // the progress callback said stop
};

// Moves jd until `point` of the slot reaches `target`. difference goes in as
// the signed angle target - longitude at jd (degrees, -180..180) and comes
// back as the last one found; period (days per turn) and speed (degrees per
// day) seed the steps. tolerance is in arc seconds, raised to 0.1 when below.
// With `precessed` a tropical slot is searched in the first sidereal zodiac.
//
// A step of more than 20 degrees moves 0.9 of the period's share of the
// angle; a smaller one is a Newton step on the point's speed. Up to three
// attempts of 21 steps: with the period and speed given, then halved, then
// doubled; each starts again from the starting moment (with the difference
// the previous attempt ended on as the seed of its first step). A
// starting difference within the tolerance returns Found at once without a
// position. A point that stands still (speed 0) ends the attempt. Reports
// each step to `progress` (steps of at most 63), whose caller lets its window
// events run there; jd holds the last moment tried when the search does not
// find the target.
SearchOutcome SearchPointLongitude(CalcChartSlot& slot, int point, double& jd, double& difference,
                                   double period, double speed, double target, double tolerance,
                                   bool precessed, const CalcSettings& options,
                                   const ProgressCallback& progress = {});

// Expected accuracy of the point's position in a year, in arc seconds
// (single precision): (1, 1900) = 0.9, (1, 2010) = 0.01, (12, 1800) = 30.
float EphemerisAccuracy(int point, int year);

// The nearest station of a point after jd (direction +1) or before it (-1),
// geocentric, in zodiac `zodiac` (code 1..17; the draconic zodiac follows the
// true node when trueNode), the node being the true node when trueNode.
// Steps of half a day for the nodes (20, 21), 7 days up to Mars (7), 30 days
// for the other points, until the longitude speed changes sign; then bisects
// to half a second and adds one second. stationJD is 0 when no station is
// found within about two years of steps, the position fails, no temporary
// slot is free or the bisection does not settle; stationLongitude is the
// last longitude computed (-1.0 on a failed position).
struct StationResult {
    double stationJD = 0;
    double stationLongitude = 0;
};
StationResult FindStation(int point, bool trueNode, int zodiac, double jd, int direction,
                          const CalcSettings& options);

// FindStation backwards, then forwards.
struct StationsAround {
    StationResult previous;
    StationResult next;
};
StationsAround FindStationsAround(int point, bool trueNode, int zodiac, double jd,
                                  const CalcSettings& options);

// True for points 4-19, 27-35, 49 and 50, and for the nodes (20, 21) in a
// true-node chart; false for every other point.
bool PointCanStation(const CalcChartSlot& slot, int point);

// Mean motion of a point in degrees per day: the Moon's sidereal month, a
// tropical year for points 2-6, the nodes' regression (negative), the angles
// and the Part of Fortune a sidereal day, the black Moon and Selena their
// periods; otherwise 360 / MeanPeriodDays when that is known, else the
// point's heliocentric speed at the slot's moment.
double MeanDailyMotion(const CalcChartSlot& slot, int point, const CalcSettings& options);

} // namespace zn
