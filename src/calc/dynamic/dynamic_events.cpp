// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_events.h"

#include <algorithm>
#include <cmath>

#include "calc/aspects/aspect_set.h"
#include "calc/chart/coordinates.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"

namespace zn {

namespace {

// Periods one step can hold: far more than the Moon's signs in any step a
// run takes.
constexpr int kMaxPeriodsPerStep = 64;

// House 0 stands for no chart to take houses from.
int HouseIn(int slot, double longitude)
{
    return slot >= 1 ? HouseOfLongitudeInChart(longitude, slot) : 0;
}

// The number field of record n of the current aspect set.
int AspectNumberOfRecord(int n)
{
    // A number outside the current set is handed back unchanged. The size is tested as well as
    // Count, so the index stays inside the vector.
    if (n >= 1 && n <= CurrentAspectSet.Count &&
        static_cast<std::size_t>(n) < CurrentAspectSet.Aspects.size())
        return CurrentAspectSet.Aspects[static_cast<std::size_t>(n)].Number;
    return n;
}

// The start is excluded and the end included, so an event exactly on the border of two adjoining
// periods belongs to the earlier one.
bool InRange(const DynamicReportClass& report, double t)
{
    return report.JulDayStart() < t && t <= report.JulDayEnd();
}

} // namespace

// In a progressions pass a year of run time becomes one day of ephemeris time: with base 1000,
// year 365.25 and mult 1, a run time of 4652.5 gives 1010. A mult of -1 runs back from the base
// and gives 990.
double DynamicTimeScale::ToEphemeris(double t) const
{
    return code == kProgressionsPassCode ? base + (t - base) * mult / year
                                         : base + (t - base) * mult;
}

// The exact inverse of ToEphemeris, used to bring found events back to report time; mult must not
// be 0.
double DynamicTimeScale::ToRun(double t) const
{
    return code == kProgressionsPassCode ? base + (t - base) * year / mult
                                         : base + (t - base) / mult;
}

// Yields at most one eclipse per window. When false is returned, kind and jd are left as the
// caller set them.
bool FindNearestEclipse(double from, double to, int& kind, double& jd)
{
    // A converse scale turns the step's ends round, and the search runs forwards.
    if (from > to)
        std::swap(from, to);
    // The first eclipse of each kind from just before the window: the lunar
    // one wins when both lie in it.
    const LunarEclipseFound lunar = FindLunarEclipse(from, kEclipseAfter);
    if (!lunar.failed && lunar.jd >= from && lunar.jd <= to) {
        kind = kEclipseLunar;
        jd = lunar.jd;
        return true;
    }
    const SolarEclipseFound solar = FindSolarEclipse(from, kEclipseAfter);
    if (!solar.failed && solar.jd >= from && solar.jd <= to) {
        kind = kEclipseSolar;
        jd = solar.jd;
        return true;
    }
    return false;
}

// The offset is added before converting to ephemeris time and taken off the result, so the hit is
// on the same scale as jd and the report's limits.
void FindEclipseEvents(DynamicReportClass& report, double sunBefore, double sunNow,
                       double stepLength, double jd, float offset, const DynamicTimeScale& scale)
{
    const double t1 = jd - stepLength + offset, t2 = jd + offset;
    int kind = 0;
    double when = 0;
    if (!FindNearestEclipse(scale.ToEphemeris(t1), scale.ToEphemeris(t2), kind, when))
        return;
    const double hit = scale.ToRun(when) - offset;
    // Share of the step that has passed at the eclipse: with jd 100, a step of 10 and a hit at 94
    // it is 0.4.
    const double fraction = (hit - (jd - stepLength)) / stepLength;
    if (!InRange(report, hit))
        return;
    // Norm180 takes the short way round, so a Sun going from 359 to 1 moves 2 degrees and stands
    // at 0 halfway through the step.
    double sun = Norm360(Norm180(sunNow - sunBefore) * fraction + sunBefore);
    const int numDPs = report.PointSet().NumDPs();
    // Chart points are numbered after the dynamic points: with 40 dynamic points, chart point p is
    // 40 + p.
    int point = numDPs + ptSun;
    int aspect = AspectNumberOfRecord(aspConjunction);
    // At a lunar eclipse the Moon is opposite the Sun, so a Sun at 15 gives an event position of
    // 195.
    if (kind == kEclipseLunar) {
        point = numDPs + ptMoon;
        aspect = AspectNumberOfRecord(aspOpposition);
        sun = Norm360(sun + 180);
    }
    report.PushWriteTime(true);
    // The write-time setting has to be popped on every way out, so the handler restores it before
    // passing the exception on.
    try {
        report.StoreTransits(point, aspect, point, "O", sun, false, true, kNoSecondPosition, false,
                             true, HouseIn(report.RadixPosChart(), sun), 0, hit, detTransitEvent);
    } catch (...) {
        report.PopWriteTime();
        throw;
    }
    report.PopWriteTime();
}

// Steps through the void periods that begin before the end of this step and stores up to two
// events for each: the Moon's last aspect and its sign change. The status returned is that of the
// last search, so Found does not mean that an event was stored.
VoidOfCourseStatus FindVoidOfCourseEvents(DynamicReportClass& report, double stepLength, double jd,
                                          float offset, const DynamicTimeScale& scale, int method,
                                          const CalcSettings& calc)
{
    double t1 = scale.ToEphemeris(jd - stepLength + offset);
    double t2 = scale.ToEphemeris(jd + offset);
    // A converse pass runs backwards in ephemeris time: search its window
    // forwards all the same.
    if (t1 > t2)
        std::swap(t1, t2);
    const int posSlot = report.RadixPosChart();
    const int zodiac = posSlot >= 1 ? ChartSlot(posSlot).Chart.Zodiac : 1;
    const int numDPs = report.PointSet().NumDPs();
    VoidOfCourseStatus status = VoidOfCourseStatus::NotFound;
    double s = t1;
    // The cap bounds the loop even if the searches keep finding periods.
    for (int n = 0; n < kMaxPeriodsPerStep && s < t2; ++n) {
        VoidOfCoursePeriod period;
        status = FindVoidOfCoursePeriods(s, zodiac, method, calc, period);
        if (status != VoidOfCourseStatus::Found || !(period.start < t2))
            return status;
        const double start = scale.ToRun(period.start) - offset;
        const double end = scale.ToRun(period.end) - offset;
        report.PushWriteTime(true);
        try {
            // Start and end are tested separately, so a period that began before the report can
            // still give its sign change. Without an aspect code there is no start event.
            if (InRange(report, start) && period.aspectCode != 0)
                report.StoreTransits(
                    numDPs + ptMoon, AspectNumberOfRecord(period.aspectCode),
                    numDPs + period.planet, "V", period.moonLongitude, false, true,
                    period.planetLongitude, false, true, HouseIn(posSlot, period.moonLongitude),
                    HouseIn(posSlot, period.planetLongitude), start, detTransitEvent);
            if (InRange(report, end)) {
                // Signs count from 1 in steps of 30 degrees: a boundary at 90 gives floor(3) + 1 =
                // 4, one at 0 gives 1.
                const int sign = static_cast<int>(std::floor(period.boundary / 30)) + 1;
                const int house = HouseIn(posSlot, period.boundary);
                report.StoreTransits(numDPs + ptMoon, 1, kSignIngressOffset + sign, "S",
                                     period.boundary, false, true, period.boundary, false, true,
                                     house, house, end, detTransitEvent);
            }
        } catch (...) {
            report.PopWriteTime();
            throw;
        }
        report.PopWriteTime();
        // Moves a little past the end so that the next search starts beyond this period and the
        // loop advances.
        s = period.end + 0.001;
    }
    return status;
}

// Turns a hit found within a step into a stored event. The position comes from hitRow, while the
// direction of motion comes from currentRow.
void StoreRadixHit(DynamicReportClass& report, int movingPoint, int radixPoint, int aspect,
                   int hitRow, int currentRow, int houseSlot, double stepLength, double jd,
                   const std::string& eventSym, double hitRatio, int code)
{
    // hitRatio is the share of the step passed at the hit: with jd 100 and a step of 10, 0.25
    // gives 92.5 and 1 gives jd itself.
    const double hit = jd - (1 - hitRatio) * stepLength;
    if (!InRange(report, hit))
        return;
    DynamicPointSet& set = report.PointSet();
    const DynamicPointPos* moving = set.DynPos(hitRow, movingPoint);
    const DynamicPointPos* now = set.DynPos(currentRow, movingPoint);
    const DynamicPoint* radix = set.RP(radixPoint);
    if (!moving || !now || !radix)
        throw VbError(VbError::SubscriptOutOfRange);
    // The sign of the radix longitude carries its retrograde mark, so it is stored signed and made
    // positive just for the house.
    const double raPos = radix->Longitude();
    // A directed point is not marked retrograde, even when its travel is negative.
    const bool trRetro = code != detDirectedToRadix && now->LongTrav < 0;
    report.StoreTransits(movingPoint, aspect, radixPoint, eventSym, moving->Longitude, trRetro,
                         true, raPos, raPos < 0, true, HouseIn(houseSlot, moving->Longitude),
                         HouseIn(houseSlot, std::fabs(raPos)), hit, code);
}

// Collects the coordinates of both points from one chart and leaves the choice of midpoint method
// to the calculation settings. Zodiac offset and obliquity are taken for the chart's own ephemeris
// time, and the offset is 0 for zodiac 1.
MidpointPosition MidpointPositions(int a, int b, int slotNumber, const CalcSettings& calc)
{
    const CalcChartSlot& slot = ChartSlot(slotNumber);
    const double T = JulianCenturies1900(slot.EphemerisJulianDay);
    const double offset = slot.Chart.Zodiac != 1 ? ZodiacOffsetForChart(slot, T, calc) : 0;
    const double obliquity = ObliquityAt(T, calc);
    auto input = [&](int p) {
        const auto n = static_cast<std::size_t>(p);
        // The checked access throws for a point number outside the chart's arrays.
        return MidpointInput{slot.Longitude.at(n), slot.LongitudeSpeed.at(n), slot.Latitude.at(n),
                             slot.RightAscension.at(n), slot.Declination.at(n)};
    };
    const MidpointResult m =
        MidpointByMethod(obliquity, offset, input(a), input(b), calc.radecMPMethod);
    return {m.lambda, m.beta, m.alpha, m.delta};
}

} // namespace zn
