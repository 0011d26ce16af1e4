// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/time_searches.h"

#include <algorithm>
#include <cmath>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/search_control.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"

namespace zn {

namespace {

// The Moon covers about 13 degrees a day, so this is roughly a tenth of a second of its motion;
// for the Sun it is about a second and a half.
constexpr double kPhaseTolerance = 0.000018;     // degrees
constexpr double kElongationTolerance = 0.00001; // degrees
constexpr double kSynodicMonth = 29.53059027778;
constexpr int kAngleSearchSteps = 25;

// With 180 a target and its opposite point count as the same, so a search in such a mode stops at
// whichever of the two it reaches.
double ModulusOf(int mode)
{
    return mode == 0 ? 360.0 : 180.0;
}

// One scan-table row of FindLongitudeReturns.
struct ReturnScan {
    float step;       // days
    float halfWindow; // days
    double threshold; // degrees: moving away beyond it ends a direction
};

// A threshold of 180 switches the moving-away rule off, since a wrapped distance cannot exceed
// 180. Those points end a direction by the window or by their stations instead.
ReturnScan ReturnScanOf(int point)
{
    switch (point) {
    case ptMoon:
    case ptSun:
        return {5, 360, 2};
    case ptVulcan:
        return {5, 18, 180};
    case ptMercury:
        return {5, 58, 180};
    case ptVenus:
        return {5, 98, 180};
    case ptMars:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
        return {5, 360, 48};
    case ptJupiter:
        return {5, 360, 12};
    case ptSaturn:
        return {10, 360, 7.5};
    case ptUranus:
    case ptNeptune:
        return {12, 360, 4.5};
    case ptPluto:
        return {15, 360, 3};
    case ptChiron:
        return {10, 360, 8};
    default:
        return {5, 360, 180};
    }
}

} // namespace

// Points without a listed period give 0, so a caller has to test the result before dividing by it.
double MeanPeriodDays(int point)
{
    switch (point) {
    case 1:
        return 27.32158648147;
    case 2:
    case 3:
        return 365.24219907;
    case 4:
        return 19.5804;
    case 5:
        return 87.969;
    case 6:
        return 224.701;
    case 7:
        return 686.979;
    case 8:
        return 4332.55;
    case 9:
        return 10759.22;
    case 10:
        return 30686.821;
    case 11:
        return 60126.722;
    case 12:
        return 90587.66240710067;
    case 13:
        return 17896.86775443;
    case 14:
        return 1325.8291826241;
    case 15:
        return 1683.7665377127003;
    case 16:
        return 1592.4559879452001;
    case 17:
        return 1679.855;
    case 20:
    case 21:
        return 6756.980682795001;
    case 51:
        return 104240.123614578;
    case 52:
        return 113188.557491793;
    default:
        return 0;
    }
}

// Longitudes are computed with a zodiac offset of 0, which is enough for an elongation because an
// offset common to both bodies cancels out. Parallax has to come last, as it adjusts the Moon just
// placed in the slot.
void PositionMoonAndSun(CalcChartSlot& slot, double jd, const PhasePlace& place)
{
    const double T = JulianCenturies1900(jd);
    // The Moon and the Sun read no calculation option.
    ComputePoint(slot, ptMoon, ptSun, T, 0, CalcSettings{});
    if (place.parallax)
        ApplyMoonParallax(slot, T, 0, place.latitude, place.longitude);
}

// Turns the elongation still to go into days by the mean synodic month, then lets SettleElongation
// refine that estimate with real positions. A negative elongation means the caller does not know
// it, and it is measured at jd first.
LunarPhaseResult IterateLunarPhase(double jd, double latitude, double longitude, double elongation,
                                   double target, int direction, int mode,
                                   const CalcSettings& options)
{
    LunarPhaseResult result;
    result.phaseJD = jd;
    result.failed = true;
    TempChartSlot temp("IterateLunarPhase");
    if (!temp)
        return result;
    CalcChartSlot& slot = temp.slot();
    slot.Chart.Coordinates = CoordinatesGeocentric;
    const PhasePlace place{options.parallax, latitude, longitude};
    const double modulus = ModulusOf(mode);

    if (elongation < 0) {
        PositionMoonAndSun(slot, jd, place);
        // A negative longitude marks a position that could not be computed.
        if (slot.Longitude[ptMoon] < 0 || slot.Longitude[ptSun] < 0)
            return result;
        elongation = Norm360(slot.Longitude[ptMoon] - slot.Longitude[ptSun]);
    }
    // From elongation 350 to target 0 with modulus 360, B is 10 and the estimate lies about 0.82
    // days ahead. For direction -1, B becomes -350, about 28.7 days back. If jd is already on the
    // target, a forward search starts from jd itself and a backward one a whole cycle earlier.
    double B = ModReal(target - elongation, modulus);
    if (direction == -1)
        B -= modulus;
    SettleElongation(slot, jd + B / 360 * kSynodicMonth, target, modulus, place, result);
    return result;
}

// Newton's method on the elongation: each pass measures the error and divides it by the Moon's
// speed relative to the Sun. The caller must have set the slot's coordinates. On failure the
// result still holds the last estimate and positions reached.
void SettleElongation(CalcChartSlot& slot, double estimate, double target, double modulus,
                      const PhasePlace& place, LunarPhaseResult& result)
{
    result.failed = true;
    const double half = modulus / 2;
    for (int steps = 0; steps < kPhaseSearchSteps; ++steps) {
        PositionMoonAndSun(slot, estimate, place);
        const double moon = slot.Longitude[ptMoon], sun = slot.Longitude[ptSun];
        if (moon < 0 || sun < 0)
            return;
        // Stored before the tolerance test, so on success these positions belong to the very
        // moment returned.
        result.moonLongitude = moon;
        result.moonLatitude = slot.Latitude[ptMoon];
        result.sunLongitude = sun;
        result.sunLatitude = slot.Latitude[ptSun];
        // Adding half before the modulus and taking it off afterwards gives the signed shortest
        // error. Moon 5, Sun 350, target 0 and modulus 360 give 195 - 180 = 15, so the Moon is 15
        // degrees past the target.
        const double d = ModReal(moon - sun - target + half, modulus) - half;
        if (std::fabs(d) <= kElongationTolerance) {
            result.phaseJD = estimate;
            result.failed = false;
            return;
        }
        const double relativeSpeed = slot.LongitudeSpeed[ptMoon] - slot.LongitudeSpeed[ptSun];
        // Dividing by a relative speed near 0 would throw the estimate far away, so the search
        // gives up instead.
        if (slot.LongitudeSpeed[ptSun] == 0 || !std::isfinite(relativeSpeed) ||
            std::fabs(relativeSpeed) < 1e-6)
            return;
        // A positive error means the phase has passed, so time goes back: 6 degrees at 12 degrees
        // a day is half a day.
        estimate -= d / relativeSpeed;
        result.phaseJD = estimate;
    }
}

LunarPhaseResult FindLunarPhase(double jd, double latitude, double longitude, double elongation,
                                double target, int direction, int mode, const CalcSettings& options)
{
    return IterateLunarPhase(jd, latitude, longitude, elongation, target, direction, mode, options);
}

// Makes a first guess from a mean period, then applies Newton steps with the point's own speed. A
// slot passed in supplies the zodiac and node kind; it is switched to geocentric and left holding
// the last position tried.
TimeSearchResult FindLongitudeTime(int point, double jd, double target, int direction, int mode,
                                   double latitude, double longitude, CalcChartSlot* slot,
                                   const CalcSettings& options)
{
    TimeSearchResult result{jd, true};
    TempChartSlot temp("FindLongitudeTime");
    if (!slot) {
        // A failed temporary slot matters only here; with a caller's slot the search goes on
        // without it.
        if (!temp)
            return result;
        slot = &temp.slot();
        slot->Chart.Zodiac = static_cast<std::uint8_t>(options.ayanamsa);
    }
    slot->Chart.Coordinates = CoordinatesGeocentric;
    const int zodiac = slot->Chart.Zodiac;
    const bool nodeFlag = slot->NodeType != 0;

    auto positionAt = [&](double t) {
        const double T = JulianCenturies1900(t);
        // The offset is worked out again for each moment, because a sidereal zodiac drifts against
        // the tropical one.
        const double offset = ZodiacOffset(zodiac, t, nodeFlag, options);
        ComputePoint(*slot, point, point, T, offset, options);
        if (point == ptMoon && options.parallax)
            ApplyMoonParallax(*slot, T, offset, latitude, longitude);
        return slot->Longitude[point];
    };

    const double modulus = ModulusOf(mode), half = modulus / 2;
    double found = positionAt(jd);
    if (found < 0)
        return result;
    // From 100 to 130 degrees B is 30 forwards, or 330 when searching backwards. B stays positive,
    // and direction gives the sign when the date is set below. Direction 0 cancels the jump, so
    // refinement starts at jd and heads for the nearest crossing.
    double B = ModReal(target - found, modulus);
    if (direction == -1)
        B = modulus - B;
    const double period = point == ptMoon ? 29.5306 : 365.24219907;
    result.jd = jd + direction * B / 360 * period;

    for (int steps = 0; steps < kPhaseSearchSteps; ++steps) {
        found = positionAt(result.jd);
        if (found < 0)
            return result;
        const double d = ModReal(found - target + half, modulus) - half;
        if (std::fabs(d) <= kPhaseTolerance) {
            result.failed = false;
            return result;
        }
        const double speed = slot->LongitudeSpeed[point];
        // At a station the speed is 0 and no Newton step can be formed.
        if (speed == 0 || !std::isfinite(speed))
            return result;
        result.jd -= d / speed;
    }
    return result;
}

// Steps away from jd, first backwards and then forwards, and refines each crossing of the target
// seen between two steps. When the list is full, a position fails or the caller cancels, it
// returns at once with the times found so far.
LongitudeReturns FindLongitudeReturns(double jd, int point, double target, CalcChartSlot& slot,
                                      bool precessionFlag, double latitude, double longitude,
                                      int capacity, const CalcSettings& options,
                                      const ProgressCallback& progress)
{
    LongitudeReturns result;
    const ReturnScan scan = ReturnScanOf(point);
    const bool parallax = options.parallax;
    slot.Chart.Coordinates = CoordinatesGeocentric;

    // Longitude and speed at t; false when the position failed.
    double lon = 0, speed = 0;
    auto positionAt = [&](double t) {
        const double T = JulianCenturies1900(t);
        double offset = 0;
        // A sidereal chart uses its own offset. A tropical one with precessionFlag is measured in
        // the Fagan-Allen zodiac, so target must be given in that zodiac too.
        if (slot.Chart.Zodiac != kTropicalZodiac)
            offset = ZodiacOffsetForChart(slot, T, options);
        else if (precessionFlag)
            offset = ZodiacOffset(kFaganAllenZodiac, t, false, options);
        ComputePoint(slot, point, point, T, offset, options);
        if (point == ptMoon && parallax)
            ApplyMoonParallax(slot, T, offset, latitude, longitude);
        lon = slot.Longitude[point];
        speed = slot.LongitudeSpeed[point];
        return lon >= 0 && std::isfinite(lon) && std::isfinite(speed);
    };

    // Adds a refined crossing unless one is held less than a day from it;
    // false when the list is full.
    auto insert = [&](double r) {
        auto& times = result.times;
        // Both directions start at jd, so a crossing close to it can turn up twice. Testing for
        // duplicates before capacity keeps a repeat from marking the list as full.
        for (double held : times)
            if (std::fabs(held - r) < 1)
                return true;
        if (static_cast<int>(times.size()) >= capacity) {
            result.full = true;
            return false;
        }
        times.insert(std::upper_bound(times.begin(), times.end(), r), r);
        return true;
    };

    std::int64_t scanSteps = 0;
    for (int dir : {-1, 1}) {
        double t = jd;
        bool hasPrevious = false;
        double tPrev = 0, dPrev = 0, vPrev = 0;
        int stations = 0;
        for (bool stop = false; !stop;) {
            if (SearchStepCancelled(progress, scanSteps++, 0)) {
                result.cancelled = true;
                return result;
            }
            if (!positionAt(t))
                return result;
            // d and v are copies because refining a crossing calls positionAt again and overwrites
            // lon and speed.
            const double d = Norm180(target - lon);
            const double v = speed;
            if (hasPrevious) {
                // Setting stop does not leave the loop at once, so a crossing inside this last
                // step is still refined below.
                if (std::fabs(d) > scan.threshold && std::fabs(dPrev) < std::fabs(d))
                    stop = true;
                if (static_cast<float>(std::fabs(t - jd)) > scan.halfWindow)
                    stop = true;
                if (Sgn(v) != Sgn(vPrev)) {
                    // A reversal counts only when the target does not lie ahead in the scan
                    // direction, such as a negative d while going forwards. After two of these the
                    // direction ends.
                    if (Sgn(d) != Sgn(dir))
                        ++stations;
                    if (stations >= 2)
                        stop = true;
                }
                // A change of sign across +-180 is the opposite point passing.
                if (Sgn(d) != Sgn(dPrev) && std::fabs(d - dPrev) < 180) {
                    // Linear interpolation gives the first estimate. Distances of 3 and then -2
                    // give k = 0.6, so a 5-day step puts r 3 days after tPrev. The signs differ,
                    // so at least one distance is nonzero and the divisor cannot be 0.
                    const double k = std::fabs(dPrev) / (std::fabs(d) + std::fabs(dPrev));
                    double r = tPrev + k * (t - tPrev);
                    double w = vPrev + k * (v - vPrev);
                    // A small starting value above the limit makes the loop run at least once. It
                    // shifts r slightly, and the first measured correction takes that shift back
                    // out.
                    double correction = 0.0002;
                    for (int steps = 0; std::fabs(correction) > 0.000001 && steps < 20; ++steps) {
                        if (w == 0)
                            break;
                        r += correction / w;
                        if (!positionAt(r))
                            return result;
                        correction = Norm180(target - lon);
                        w = speed;
                    }
                    if (!insert(r))
                        return result;
                }
            }
            hasPrevious = true;
            tPrev = t;
            dPrev = d;
            vPrev = v;
            t += dir * static_cast<double>(scan.step);
        }
    }
    return result;
}

// Compares the point with an angle of the turning sky and moves the time by the gap divided by
// their relative speed. Point and angles are both computed with a zodiac offset of 0, so offset is
// simply the distance wanted from the angle.
TimeSearchResult FindTimePointOnAngle(int point, double jd, int anglePoint, double offset,
                                      int direction, int mode, double latitude, double longitude,
                                      float zone, const CalcSettings& options)
{
    TimeSearchResult result{jd, true};
    TempChartSlot temp("FindTimePointOnAngle");
    if (!temp)
        return result;
    CalcChartSlot& slot = temp.slot();
    slot.Chart.Coordinates = CoordinatesGeocentric;
    const bool parallax = options.parallax;
    const double modulus = ModulusOf(mode), half = modulus / 2;
    double previous = 0;

    for (int n = 0; n < kAngleSearchSteps + 1; ++n) {
        const double T = JulianCenturies1900(result.jd);
        ComputePoint(slot, point, point, T, 0, options);
        if (point == ptMoon && parallax)
            ApplyMoonParallax(slot, T, 0, latitude, longitude);
        if (slot.Longitude[point] < 0)
            return result;
        const double deltaTHours = 24 * DeltaT(result.jd);
        // Takes jd from ephemeris time to local clock time; zone is the number of hours added to
        // local time to reach universal time.
        const double f = result.jd - (zone + deltaTHours) / 24;
        // Julian days begin at noon, so midnight falls on a half. For f = 100.7, jd0 is 100.5 and
        // hours is 4.8. Adding zone to the hours below restores universal time.
        const double jd0 = Int(f - 0.5) + 0.5;
        const double hours = (f - jd0) * 24;
        const double sidereal = SiderealTimeAtHour(SiderealTimeAt0h(jd0), zone + hours);
        const double obliquity = ObliquityAt(T, options);
        CalcAngles(slot, RAMCFromSiderealTime(sidereal, longitude), obliquity, latitude, 0,
                   options);
        const double target = Norm360(slot.Longitude[anglePoint] + offset);

        double D;
        // Only the first pass obeys direction; later passes take the nearest way so that they
        // settle. With the point at 10, the target at 350 and modulus 360, D starts at 20 forwards
        // or -340 backwards.
        if (direction == 0 || n > 0) {
            D = ModReal(slot.Longitude[point] - target + half, modulus) - half;
        } else {
            D = ModReal(slot.Longitude[point] - target, modulus);
            if (direction == -1)
                D -= modulus;
        }
        // Errors shrinking by a steady ratio are summed in one step. If the previous was 4 and
        // this one is 1, D becomes 1 * (1/3 + 1) = 1.333, the sum of 1 + 1/4 + 1/16 and so on. The
        // first two passes are left out because the opening jump is no part of that series, and
        // equal values would divide by 0.
        if (D != previous && n > 1)
            D *= D / (previous - D) + 1;
        // The angles gain about 361 degrees a day on the zodiac, and the point's own motion
        // reduces that: a Moon moving 13 degrees a day leaves 348.
        const double rate = 361 - slot.LongitudeSpeed[point];
        if (rate == 0 || !std::isfinite(D))
            return result;
        // The correction is applied before the tolerance test, so the time returned includes the
        // last one.
        result.jd += D / rate;
        previous = D;
        if (std::fabs(D) <= kPhaseTolerance) {
            result.failed = false;
            return result;
        }
    }
    return result;
}

// Repeats x = (asin(a sin x) + 90) * c + b, with the arcsine in degrees, until x stops changing.
// With a = 0, b = 0 and c = 1 the first pass lands on 90 and the second finds no change. For a
// between -1 and 1 it is sure to settle when a times c is also within those limits. If a step is
// not finite, the last finite x is returned.
double IterateLongitudeByDeclination(double x, double a, double b, double c)
{
    for (int evaluations = 0; evaluations < 100; ++evaluations) {
        const double f = (ASin(a * SinDeg(x)) / DegToRadFactor + 90) * c + b - x;
        if (!std::isfinite(f))
            break;
        x += f;
        if (std::fabs(f) < 1e-10)
            break;
    }
    return x;
}

} // namespace zn
