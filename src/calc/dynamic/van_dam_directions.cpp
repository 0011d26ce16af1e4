// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_positions.h"

#include <algorithm>
#include <cmath>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/ephemeris_time.h"
#include "calc/search/time_searches.h"
#include "core/basic/numeric.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"

namespace zn {

// Directs the points of a dynamic run in two stages that share the factors kept in the van Dam
// object. The first casts the radix moment as a transit chart and stores one factor and one flag
// for each point it finds in the row. The second casts the progressed moment, moves the MC by the
// Sun's advance and turns each stored factor back into an ecliptic longitude. Preparation has to
// come before the first step, and a separate check tells whether the stored run matches the slot
// and point range in hand.
void PD_InitializeRadix(PrimaryVanDamClass& vanDam, DynamicPointSet& set,
                        const DynamicDataClass& data, int radixSlot, int workSlot, int row)
{
    const CalcChartSlot& radix = ChartSlot(radixSlot);
    DynamicChartRequest r;
    r.julianDay = radix.EphemerisJulianDay;
    // Degrees become hours: a RAMC of 100 with a longitude of 20 gives 120 / 15 = 8 hours.
    r.siderealTime = (data.RadixLong() + radix.RAMC) / 15;
    r.longitude = data.RadixLong();
    r.latitude = data.RadixLat();
    r.chartClass = dmTransits;
    r.firstPoint = data.FPointP();
    r.lastPoint = data.LPointP();
    r.precession = data.Precessed();
    const DirectionArcs arcs =
        SetupDynamicChart(r, workSlot, radixSlot, data.Dynamic(), data.Calc());
    FillDynamicPoints(set, r.julianDay, 0, data.FromPP(), data.ToPP(), workSlot, radixSlot, false,
                      dmTransits, arcs, data.Dynamic(), data.Calc(), row);

    PrimaryVanDamClass::RadixFactors& run = vanDam.Run();
    // Clearing the whole run first keeps factors of an earlier chart or a wider range from
    // surviving.
    run = {};
    run.radixSlot = radixSlot;
    run.first = data.FromPP();
    run.last = data.ToPP();
    // A reversed range holds no points: 5 to 3 gives -1, raised to 0, and the loop below does not
    // run.
    const int count = std::max(run.last - run.first + 1, 0);
    run.factor.assign(static_cast<std::size_t>(count), 0);
    run.below.assign(static_cast<std::size_t>(count), false);
    for (int i = run.first; i <= run.last; ++i) {
        const DynamicPointPos* pos = set.DynPos(row, i);
        if (!pos)
            continue;
        const auto k = static_cast<std::size_t>(i - run.first);
        bool below = false;
        // The point and the Ascendant both lose the zodiac offset here; the step adds its own
        // offset back at the end.
        vanDam.GetProportionalAscensionFactor(
            radix.RAMC, data.RadixLat(), Norm360(pos->Longitude - radix.ZodiacOffset), 0,
            Norm360(radix.Longitude[ptAscendant] - radix.ZodiacOffset), radix.Obliquity,
            run.factor[k], run.product, below);
        run.below[k] = below;
    }
}

void PD_CalcDynamicStep(const PrimaryVanDamClass& vanDam, DynamicPointSet& set,
                        const DynamicDataClass& data, double jd, double offset, int radixSlot,
                        int workSlot, int row)
{
    const PrimaryVanDamClass::RadixFactors& run = vanDam.Run();
    const CalcChartSlot& radix = ChartSlot(radixSlot);
    const CalcSettings& calc = data.Calc();
    DynamicChartRequest r;
    r.julianDay = data.JulDayBase() + offset;
    r.siderealTime = SiderealTimeAtJD(r.julianDay);
    r.arc = offset;
    r.longitude = data.Longitude();
    r.longitudeDifference = data.ProgLongDif();
    r.latitude = data.Latitude();
    r.chartClass = dmProgressions;
    r.firstPoint = data.FPointP();
    r.lastPoint = data.LPointP();
    r.equatorial = data.DoPllDec();
    r.precession = data.Precessed();
    SetupDynamicChart(r, workSlot, radixSlot, data.Dynamic(), calc);
    const CalcChartSlot& step = ChartSlot(workSlot);

    // Norm360 carries the arc over 0 Aries: a Sun going from 358 to 3 gives 5, and an MC of 100 is
    // then directed to 105.
    const double solarArc = Norm360(step.Longitude[ptSun] - radix.Longitude[ptSun]);
    const double mc = Norm360(solarArc + radix.Longitude[ptMC]);
    double ramc = radix.RAMC;
    RAMCFromMC(mc, radix.ZodiacOffset, radix.Obliquity, ramc, data.Latitude());
    const double T = JulianCenturies1900(jd);
    const double eps = ObliquityAt(T, calc);
    const double z = ZodiacOffsetForChart(radix, T, calc);
    for (int i = run.first; i <= run.last; ++i) {
        DynamicPointPos* pos = set.DynPos(row, i);
        const auto k = static_cast<std::size_t>(i - run.first);
        // The size test keeps a run prepared for fewer points from being read past its end.
        if (!pos || k >= run.factor.size() || !std::isfinite(run.factor[k]))
            continue;
        double alpha = IterateLongitudeByDeclination(0, run.product, ramc, run.factor[k]);
        if (run.below[k])
            alpha = Norm360(alpha + 180);
        // The ecliptic longitude whose right ascension is alpha.
        const double lambda =
            Norm360(ArcTan2(CosDeg(alpha), SinDeg(alpha) / CosDeg(eps)) / DegToRadFactor);
        // The longitude comes out without a zodiac offset, so the offset for `jd` is added before
        // it is stored. A result that is not finite leaves the row as it was.
        if (std::isfinite(lambda))
            pos->Longitude = Norm360(lambda + z);
    }
}

// Compares the slot number, the range and the number of factors, not the chart's data, so a new
// chart put in the same slot has to be prepared again. A run never prepared has no factors and
// fails for a range that holds points.
bool VanDamRunPrepared(const PrimaryVanDamClass& vanDam, const DynamicDataClass& data,
                       int radixSlot)
{
    const PrimaryVanDamClass::RadixFactors& run = vanDam.Run();
    return run.radixSlot == radixSlot && run.first == data.FromPP() && run.last == data.ToPP() &&
           static_cast<int>(run.factor.size()) == std::max(run.last - run.first + 1, 0);
}

} // namespace zn
