// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/settings/calc_settings.h"
#include "platform/progress.h"

namespace zn {

// Moments at which something happens in the sky: lunar phases, a point at a
// longitude, every return of a point to a longitude around a date, a point
// on a chart angle. Julian days are ephemeris time (TT); longitudes degrees
// in the zodiac of the calculation slot; latitude north and longitude west
// positive (for the Moon's parallax when the Parallax option is on).
//
// Each search takes a first guess from a mean rate, then Newton steps on the
// daily speed. Every loop is bounded: a search that does not settle, meets a
// point that stands still or a position the ephemeris cannot give reports
// failed, with the last estimate in jd.

// Mean period of a point in days (its sidereal period; the Moon's sidereal
// month, a tropical year for the Sun and Earth); 0 for points without one
// (MeanPeriodDays(18) = 0).
double MeanPeriodDays(int point);

// Newton steps of the phase searches before they give up; the searches
// settle in four or five.
constexpr int kPhaseSearchSteps = 50;

// The moment at which the Moon - Sun elongation equals `target` (0 new Moon,
// 90 first quarter, 180 full Moon, any angle), before jd (direction -1) or
// after it (anything else). elongation: the elongation at jd (0..360) when
// known, negative to have it computed. mode 0 takes angles modulo 360, any
// other mode modulo 180 (new and full Moons alike). Settled by
// SettleElongation below.
struct LunarPhaseResult {
    double phaseJD = 0;
    double moonLongitude = 0, moonLatitude = 0;
    double sunLongitude = 0, sunLatitude = 0;
    bool failed = false;
};
LunarPhaseResult IterateLunarPhase(double jd, double latitude, double longitude, double elongation,
                                   double target, int direction, int mode,
                                   const CalcSettings& options);

// The Newton steps of the phase searches: from the estimate to the moment at
// which the Moon - Sun elongation less `target` is a multiple of `modulus`
// (degrees), to 0.00001 degree, with the Moon and Sun of the working slot at
// offset 0 (the Moon topocentric for the place when parallax is on).
// result.phaseJD follows each new estimate (it keeps its value when the first
// position fails); the positions are those of the last evaluation the
// ephemeris answered. failed when the ephemeris fails, the two bodies move
// alike or kPhaseSearchSteps run out.
struct PhasePlace {
    bool parallax = false;
    double latitude = 0, longitude = 0;
};
// The Moon and Sun of the working slot at jd, as the phase searches take them.
void PositionMoonAndSun(CalcChartSlot& slot, double jd, const PhasePlace& place);
void SettleElongation(CalcChartSlot& slot, double estimate, double target, double modulus,
                      const PhasePlace& place, LunarPhaseResult& result);
LunarPhaseResult FindLunarPhase(double jd, double latitude, double longitude, double elongation,
                                double target, int direction, int mode,
                                const CalcSettings& options);

// The moment at which `point` reaches `target`: direction -1 backwards, 1
// forwards, 0 the nearest from jd itself; mode as above. slot: a working
// slot, or nullptr for a temporary one in the default zodiac (Ayanamsa).
// The first guess takes 29.5306 days per turn for the Moon and
// 365.24219907 for every other point. Tolerance 0.000018 degree.
struct TimeSearchResult {
    double jd = 0;
    bool failed = false;
};
TimeSearchResult FindLongitudeTime(int point, double jd, double target, int direction, int mode,
                                   double latitude, double longitude, CalcChartSlot* slot,
                                   const CalcSettings& options);

// Every moment within a window around jd at which `point` of the working
// slot reaches `target`, in ascending order, at most `capacity` of them.
// Scans backwards, then forwards, from jd by the point's step, stopping a
// direction when the point moves away beyond its threshold, leaves the
// half-window or passes its second station; each crossing is refined by
// Newton steps (at most 20, to 0.000001 degree). Crossings less than a day
// apart count once; passing the opposite point is no crossing. With the
// tropical zodiac, precessionFlag searches in the first sidereal zodiac.
// Reports the scan steps to `progress` (total 0: not known) at every step;
// its caller lets window events run there. A failed position or a cancel (the
// callback saying stop) ends the search with the moments found so far; so
// does a further crossing once `capacity` are held (full).
struct LongitudeReturns {
    std::vector<double> times;
    bool cancelled = false;
    bool full = false;
};
LongitudeReturns FindLongitudeReturns(double jd, int point, double target, CalcChartSlot& slot,
                                      bool precessionFlag, double latitude, double longitude,
                                      int capacity, const CalcSettings& options,
                                      const ProgressCallback& progress = {});

// The moment at which `point` stands at (the longitude of anglePoint +
// offset) mod 360 with the angles cast for the place; direction -1 before
// jd, 1 after, 0 nearest; mode as above; zone in hours west positive. Fails
// after 25 steps, with the last estimate in jd.
TimeSearchResult FindTimePointOnAngle(int point, double jd, int anglePoint, double offset,
                                      int direction, int mode, double latitude, double longitude,
                                      float zone, const CalcSettings& options);

// The fixed point x = b + c (90 + asin(a sin x)), degrees: iterates until a
// step is below 1e-10 or after 100 evaluations, returning the last x. A step
// that is not a number (|a sin x| > 1) ends the iteration with the x before.
double IterateLongitudeByDeclination(double x, double a, double b, double c);

} // namespace zn
