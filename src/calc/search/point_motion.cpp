// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/point_motion.h"

#include <cmath>

#include "calc/chart/coordinates.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/search/search_control.h"
#include "calc/search/time_searches.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/time/julian_day.h"

namespace zn {

namespace {

// Finds moments by stepping a chart slot through time: ComputePoint writes a point's longitude and
// speed into the slot, and the searches read them back to choose the next moment. The longitude
// search overwrites the point data of the caller's slot, whereas the station search and the last
// resort of the mean motion borrow a temporary one. A negative longitude marks a position that
// could not be computed.
constexpr int kAttemptSteps = 21;
constexpr double kHalfSecond = 5.787037037037037e-6; // days
constexpr double kOneSecond = 1.1574074074074073e-5; // days
// A bracket of 30 days falls below half a second after 23 halvings, so 41 leaves room to spare.
constexpr int kStationHalvings = 41;
// Stepping towards a station gives up after this many days: every point that
// can station does so more than once a year.
constexpr double kStationSearchDays = 800;

// The offset of the search's zodiac: the slot's own, or for a tropical slot
// searched precessed the first sidereal zodiac.
double SearchZodiacOffset(const CalcChartSlot& slot, double jd, double T, bool precessed,
                          const CalcSettings& options)
{
    if (slot.Chart.Zodiac != kTropicalZodiac)
        return ZodiacOffsetForChart(slot, T, options);
    return precessed ? ZodiacOffset(kFaganAllenZodiac, jd, false, options) : 0.0;
}

} // namespace

SearchOutcome SearchPointLongitude(CalcChartSlot& slot, int point, double& jd, double& difference,
                                   double period, double speed, double target, double tolerance,
                                   bool precessed, const CalcSettings& options,
                                   const ProgressCallback& progress)
{
    const double startJD = jd;
    const double toleranceDegrees = std::max(tolerance, 0.1) / 3600;
    static constexpr double kScale[3] = {1.0, 0.5, 2.0};
    int stepsTaken = 0;

    for (double scale : kScale) {
        const double attemptPeriod = period * scale;
        double attemptSpeed = speed * scale;
        // A new attempt starts from the starting moment with the difference
        // the last attempt ended on: its first step is only a seed.
        jd = startJD;
        for (int steps = 0;; ++steps) {
            // Testing before the step limit lets the result of the 21st step still count.
            if (std::fabs(difference) <= toleranceDegrees)
                return SearchOutcome::Found;
            if (steps == kAttemptSteps)
                break;
            // stepsTaken runs on across the attempts, so progress does not fall back when a new
            // one starts.
            if (SearchStepCancelled(progress, stepsTaken++, std::int64_t{3} * kAttemptSteps))
                return SearchOutcome::Cancelled;
            // Far from the target the current speed says little about the whole way, so the mean
            // period sets the step: 90 degrees with a period of 360 days moves 81 days. Nearer, 2
            // degrees at 0.5 degrees per day moves 4 days.
            if (std::fabs(difference) > 20)
                jd += difference * (0.9 * attemptPeriod) / 360;
            else if (attemptSpeed != 0 && std::isfinite(attemptSpeed))
                jd += difference / attemptSpeed;
            else
                break;
            const double T = JulianCenturies1900(jd);
            ComputePoint(slot, point, point, T, SearchZodiacOffset(slot, jd, T, precessed, options),
                         options);
            const double longitude = slot.Longitude[point];
            // A failed position ends the whole search, not just this attempt.
            if (longitude < 0 || !std::isfinite(longitude))
                return SearchOutcome::Failed;
            // Taking the short way round keeps the step small across 0 degrees: target 5 and
            // longitude 355 give 10, not -350.
            difference = Norm180(target - longitude);
            // From here the measured speed replaces the scaled seed, while the scaled period stays
            // for the whole attempt.
            attemptSpeed = slot.LongitudeSpeed[point];
        }
    }
    return SearchOutcome::Failed;
}

float EphemerisAccuracy(int point, int year)
{
    const bool modern = std::abs(year - 2000) < 20;
    if (modern && (point == 1 || point == 3 || (point >= 5 && point <= 12)))
        return 0.01f;
    switch (point) {
    case 1: {
        const float span = static_cast<float>(std::abs(year - 1960));
        // Grows evenly from 1960 and meets the cap without a jump: 1900 is 60 years off, giving 60
        // * 3 / 200 = 0.9.
        return span >= 200 ? 3.0f : span * 3 / 200;
    }
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
        return year >= 1600 && year <= 2050 ? 0.1f : 0.3f;
    case 9:
    case 10:
    case 11:
        if (year >= 1900 && year <= 2050)
            return 0.3f;
        // Years from 1900 to 2050 have already returned, so 3.0 is left for 1600 to 1899.
        return year >= 1600 && year <= 2050 ? 3.0f : 30.0f;
    case 12:
        return year >= 1910 && year <= 2030 ? 1.0f : 30.0f;
    default:
        return 30.0f;
    }
}

StationResult FindStation(int point, bool trueNode, int zodiac, double jd, int direction,
                          const CalcSettings& options)
{
    StationResult result;
    TempChartSlot temp("FindStation");
    if (!temp)
        return result;
    CalcChartSlot& slot = temp.slot();
    slot.Chart.Coordinates = CoordinatesGeocentric;
    slot.Chart.Zodiac = static_cast<std::uint8_t>(zodiac);
    slot.NodeType = trueNode ? -1 : 0;

    // The point's longitude speed at t; false when its position failed.
    auto speedAt = [&](double t, double& speed) {
        ComputePoint(slot, point, point, JulianCenturies1900(t),
                     ZodiacOffset(zodiac, t, trueNode, options), options);
        // Written on every call, even a failed one, so the result carries the last longitude
        // tried.
        result.stationLongitude = slot.Longitude[point];
        speed = slot.LongitudeSpeed[point];
        return result.stationLongitude >= 0 && std::isfinite(speed);
    };

    double s0 = 0;
    if (!speedAt(jd, s0))
        return result;
    const double days = point == ptNorthNode || point == ptSouthNode ? 0.5
                        : point <= ptMars                            ? 7.0
                                                                     : 30.0;
    const double step = (direction < 0 ? -1 : 1) * days;
    // Gives 1600 steps of half a day, 114 of 7 days or 26 of 30 days.
    const int maxSteps = static_cast<int>(kStationSearchDays / days);

    // before and after follow the direction of the search, not of time: going backwards, after is
    // the earlier moment.
    double before = jd, after = jd, speed = s0;
    for (int n = 0;; ++n) {
        if (n == maxSteps)
            return result;
        before = after;
        after += step;
        if (!speedAt(after, speed))
            return result;
        if (Sgn(speed) != Sgn(s0) || (s0 == 0 && speed == 0))
            break;
    }

    // before has the speed's sign of s0, after the other.
    double middle = (before + after) / 2;
    for (int halvings = 0; halvings < kStationHalvings; ++halvings) {
        middle = (before + after) / 2;
        if (!speedAt(middle, speed))
            return result;
        if (Sgn(speed) == Sgn(s0))
            before = middle;
        else
            after = middle;
        if (std::fabs(after - before) < kHalfSecond) {
            // The second is added forwards in time for both directions; stationLongitude stays
            // that of the last middle.
            result.stationJD = (before + after) / 2 + kOneSecond;
            return result;
        }
    }
    return result;
}

StationsAround FindStationsAround(int point, bool trueNode, int zodiac, double jd,
                                  const CalcSettings& options)
{
    StationsAround around;
    around.previous = FindStation(point, trueNode, zodiac, jd, -1, options);
    around.next = FindStation(point, trueNode, zodiac, jd, 1, options);
    return around;
}

bool PointCanStation(const CalcChartSlot& slot, int point)
{
    // The mean node moves back evenly and does not turn; only the true node can.
    if (point == ptNorthNode || point == ptSouthNode)
        return slot.NodeType != 0;
    return (point >= ptVulcan && point <= ptAstraea) || (point >= ptCupido && point <= 35) ||
           point == ptSedna || point == ptEris;
}

double MeanDailyMotion(const CalcChartSlot& slot, int point, const CalcSettings& options)
{
    if (point == ptMoon)
        return 360 / 27.32158648147;
    // Seen from the Earth the inner planets stay near the Sun, so over time they keep its pace.
    if (point >= ptEarth && point <= ptVenus)
        return 360 / 365.24219907;
    if (point == ptNorthNode || point == ptSouthNode)
        return -360 / 6793.504902702001;
    if (point >= ptAscendant && point <= ptFortune)
        return 360.985647366;
    if (point == ptBlackMoon)
        return 360 / 3231.45;
    if (point == ptSelena)
        return 360 / 2556.75;
    const double period = MeanPeriodDays(point);
    if (period > 0)
        return 360 / period;

    TempChartSlot temp("MeanDailyMotion");
    if (!temp)
        return 0;
    CalcChartSlot& helio = temp.slot();
    // Seen from the Sun a planet does not turn retrograde, so its speed at one moment can serve as
    // a mean.
    helio.Chart.Coordinates = CoordinatesHeliocentric;
    helio.NodeType = slot.NodeType;
    ComputePoint(helio, point, point, slot.Centuries, slot.ZodiacOffset, options);
    return helio.LongitudeSpeed[point];
}

} // namespace zn
