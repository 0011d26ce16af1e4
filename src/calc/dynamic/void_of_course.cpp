// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/void_of_course.h"

#include <cmath>

#include "calc/chart/coordinates.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/time_searches.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"

namespace zn {

namespace {

// Tells whether the Moon perfects another aspect before it leaves its sign, and searches forward
// for the next void period. Both paths find the sign exit first, then compare the planets at the
// start and at the exit to see which aspects become exact between them. The search goes on to time
// each of these by halving and keeps the latest. The working state carries the moments, aspect
// codes and angles from step to step, so the exit must be known before aspects are counted, and
// the count made before the last one is timed.
constexpr double kExactAspectWidth = 0.00001; // days: under a second
constexpr int kMaxSignsTried = 24;

// Signs count from 1, so these are Taurus, Cancer, Sagittarius and Pisces.
bool IsLillyException(double moonLongitude)
{
    const int sign = SignOfLongitude(moonLongitude);
    return sign == 2 || sign == 4 || sign == 9 || sign == 12;
}

// Sets the day, the centuries and the zodiac offset together, because ComputePoint is handed the
// last two and they must belong to the same moment. The slot's zodiac and node type have to be set
// before the call.
void SetMoment(CalcChartSlot& slot, double jdTT, const CalcSettings& calc)
{
    slot.EphemerisJulianDay = jdTT;
    slot.Centuries = JulianCenturies1900(jdTT);
    slot.ZodiacOffset = ZodiacOffset(slot.Chart.Zodiac, jdTT, slot.NodeType != 0, calc);
}

// The Moon's sign at the slot's moment and the moment it leaves it.
bool FindMoonSignExit(const CalcChartSlot& s, CalcChartSlot& t, VoidOfCourseState& state,
                      const CalcSettings& calc)
{
    state.startMoment = s.EphemerisJulianDay;
    state.moonStart = s.Longitude[ptMoon];
    // A negative longitude is taken to mean that the Moon has no position.
    if (state.moonStart < 0)
        return false;
    // A Moon at 47 is in sign 2, which ends at 60. Pisces keeps 360 here, so that averaging with a
    // Moon at 340 gives 350; only the search gets the reduced value.
    state.signEnd = 30.0 * SignOfLongitude(state.moonStart);
    const TimeSearchResult exit =
        FindLongitudeTime(ptMoon, state.startMoment, Norm360(state.signEnd), 1, 0, 0, 0, &t, calc);
    // Written as a negation so that an exit time that is not a number also fails.
    if (exit.failed || !(exit.jd > state.startMoment))
        return false;
    state.exitMoment = exit.jd;
    return true;
}

// Picks the one aspect nearest to the middle of the interval and checks that the Moon is short of
// it at the start and past it at the exit. With the Moon going from 40 to 60 and a planet from 101
// to 102, the middles differ by 51.5, which selects the sextile and an angle of -60. The Moon is
// then 1 degree short of 41 at the start and 18 past 42 at the exit, so the aspect counts.
void TestMoonAspectBeforeSignExit(const CalcChartSlot& s, const CalcChartSlot& t, int planet,
                                  VoidOfCourseState& state)
{
    const auto p = static_cast<std::size_t>(planet);
    state.aspectCode[p] = 0;
    const double moonMiddle = (state.signEnd + state.moonStart) / 2;
    const double p1 = s.Longitude[p], p2 = t.Longitude[p];
    const double v = Norm180(ShortArcMidpoint(p1, p2) - moonMiddle);
    // Rounds the distance to the nearest multiple of 30: 51.5 gives 66.5 / 30, so 2. Multiples 1
    // and 5 have code 0 in the table, as 30 and 150 degrees are not major aspects.
    const int b = static_cast<int>(std::floor((std::fabs(v) + 15) / 30));
    static constexpr std::int16_t kCodeOfMultiple[] = {1, 0, 5, 4, 3, 0, 2};
    if (b < 0 || b > 6 || kCodeOfMultiple[b] == 0)
        return;
    const double angle = v > 0 ? -30.0 * b : 30.0 * b;
    const double g = Norm180(state.moonStart - (p1 + angle));
    const double k = Norm180(state.signEnd - (p2 + angle));
    // Both tests are strict: an aspect exact at the very start or at the very exit is not counted.
    if (g < 0 && k > 0) {
        state.aspectCode[p] = kCodeOfMultiple[b];
        state.aspectAngle[p] = angle;
    }
}

int LastPlanetOf(int method)
{
    return method == vocModern ? ptPluto : ptSaturn;
}

int CountMoonAspectsToSignExit(CalcChartSlot& s, CalcChartSlot& t, int method,
                               VoidOfCourseState& state, const CalcSettings& calc)
{
    // Planets beyond the method's last one keep code 0, which is how the later loop up to Pluto
    // passes over them.
    state.aspectCode.fill(0);
    SetMoment(t, state.exitMoment, calc);
    const int last = LastPlanetOf(method);
    ComputePoint(s, ptSun, last, s.Centuries, s.ZodiacOffset, calc);
    ComputePoint(t, ptSun, last, t.Centuries, t.ZodiacOffset, calc);
    int count = 0;
    for (int planet = ptSun; planet <= last; ++planet) {
        // Vulcan's number is skipped so that it can never count as an aspect and end a void
        // period.
        if (planet == ptVulcan)
            continue;
        TestMoonAspectBeforeSignExit(s, t, planet, state);
        if (state.aspectCode[static_cast<std::size_t>(planet)] != 0)
            ++count;
    }
    return count;
}

// The moment (TT) of the exact aspect to `planet`, by halving the time from
// the start to the sign exit, and the Moon's longitude then.
double ExactMoonAspectTime(CalcChartSlot& t, int planet, const VoidOfCourseState& state,
                           double& moonLongitude, const CalcSettings& calc)
{
    // The aspect test found the Moon short of the exact place at the start and past it at the
    // exit, so the two ends enclose the moment.
    double lo = state.startMoment, hi = state.exitMoment;
    const double angle = state.aspectAngle[static_cast<std::size_t>(planet)];
    for (int i = 0; i < 64; ++i) {
        const double mid = (lo + hi) / 2;
        SetMoment(t, mid, calc);
        ComputePoint(t, ptMoon, ptMoon, t.Centuries, t.ZodiacOffset, calc);
        moonLongitude = t.Longitude[ptMoon];
        // The Moon is computed before this test so that the longitude handed back belongs to the
        // moment returned. A span of 2.5 days gets this narrow after about 18 halvings, well
        // inside the limit of 64.
        if (hi - lo <= kExactAspectWidth)
            return mid;
        ComputePoint(t, planet, planet, t.Centuries, t.ZodiacOffset, calc);
        const double d =
            Norm180(moonLongitude - t.Longitude[static_cast<std::size_t>(planet)] - angle);
        if (d == 0)
            return mid;
        if (d > 0)
            hi = mid;
        else
            lo = mid;
    }
    return (lo + hi) / 2;
}

int LastMoonAspectBeforeSignExit(CalcChartSlot& t, const VoidOfCourseState& state, double& best,
                                 double& moonLongitude, const CalcSettings& calc)
{
    best = state.startMoment;
    moonLongitude = state.moonStart;
    int found = 0;
    for (int planet = ptSun; planet <= ptPluto; ++planet) {
        if (state.aspectCode[static_cast<std::size_t>(planet)] == 0)
            continue;
        double moon = 0;
        const double time = ExactMoonAspectTime(t, planet, state, moon, calc);
        // The strict comparison keeps the lower-numbered planet when two aspects fall at the same
        // moment. If none qualifies the result stays 0, which is no planet's number.
        if (time > best && time < state.exitMoment) {
            best = time;
            moonLongitude = moon;
            found = planet;
        }
    }
    return found;
}

} // namespace

VoidOfCourseStatus IsMoonVoidOfCourse(int slot, int method, const CalcSettings& calc, bool& isVoid)
{
    isVoid = false;
    TempChartSlot t("VoidOfCourse");
    if (!t)
        return VoidOfCourseStatus::NoSlot;
    CalcChartSlot& c = ChartSlot(slot);
    // The zodiac and node type must be in the temporary slot before the exit search, so that its
    // sign boundaries are those of the chart.
    t.slot().Chart.Zodiac = c.Chart.Zodiac;
    t.slot().NodeType = c.NodeType;
    VoidOfCourseState state;
    if (!FindMoonSignExit(c, t.slot(), state, calc))
        return VoidOfCourseStatus::Failed;
    if (method == vocLilly && IsLillyException(state.moonStart))
        return VoidOfCourseStatus::NotFound;
    // The test computes the planets in a copy: the chart itself is left alone.
    CalcChartSlot s = c;
    isVoid = CountMoonAspectsToSignExit(s, t.slot(), method, state, calc) <= 0;
    return isVoid ? VoidOfCourseStatus::Found : VoidOfCourseStatus::NotFound;
}

VoidOfCourseStatus FindVoidOfCoursePeriods(double startUT, int zodiacCode, int method,
                                           const CalcSettings& calc, VoidOfCoursePeriod& period)
{
    double start = startUT;
    for (int tries = 0; tries < kMaxSignsTried; ++tries) {
        // The guards live inside the loop, so each pass gives its slots back before the next one
        // asks for them.
        TempChartSlot sGuard("VoidOfCourse");
        TempChartSlot tGuard("VoidOfCourse");
        if (!sGuard || !tGuard)
            return VoidOfCourseStatus::NoSlot;
        CalcChartSlot& s = sGuard.slot();
        CalcChartSlot& t = tGuard.slot();
        for (CalcChartSlot* slot : {&s, &t}) {
            slot->Chart.Zodiac = static_cast<std::uint8_t>(zodiacCode);
            slot->Chart.Coordinates = CoordinatesGeocentric;
            slot->NodeType = 0;
        }
        SetMoment(s, start + DeltaT(start), calc);
        ComputePoint(s, ptMoon, ptMoon, s.Centuries, s.ZodiacOffset, calc);
        VoidOfCourseState state;
        if (!FindMoonSignExit(s, t, state, calc))
            return VoidOfCourseStatus::Failed;
        const bool exception = method == vocLilly && IsLillyException(state.moonStart);
        const int n = CountMoonAspectsToSignExit(s, t, method, state, calc);
        if (n == 0 && !exception) {
            // Void already: the next sign, from just after the ingress. The
            // start is universal time again before Delta T is added anew.
            const double next = state.exitMoment + 0.0001;
            start = next - DeltaT(next);
            continue;
        }
        double best = 0, moon = 0;
        const int planet = LastMoonAspectBeforeSignExit(t, state, best, moon, calc);
        // An exception sign without aspects gets here too and ends the search instead of moving on
        // to the next sign.
        if (planet == 0)
            return VoidOfCourseStatus::NotFound;
        period.planet = planet;
        period.aspectCode = state.aspectCode[static_cast<std::size_t>(planet)];
        period.boundary = Norm360(state.signEnd);
        period.start = best - DeltaT(best);
        period.end = state.exitMoment - DeltaT(state.exitMoment);
        period.moonLongitude = moon;
        // The angle is the Moon's longitude less the planet's, so subtracting it gives the planet:
        // a Moon at 41.2 with -60 puts the planet at 101.2.
        period.planetLongitude =
            Norm360(moon - state.aspectAngle[static_cast<std::size_t>(planet)]);
        return VoidOfCourseStatus::Found;
    }
    return VoidOfCourseStatus::NotFound;
}

} // namespace zn
