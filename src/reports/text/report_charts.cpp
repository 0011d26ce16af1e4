// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/report_charts.h"

#include "calc/chartlist/calc_chart_list.h"
#include "calc/search/time_searches.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/values/chart_points.h"
#include "reports/text/report_points.h"

namespace zn {

// Answers questions about charts by slot number, reading the shared chart list on each call and
// changing nothing in it. TheReportCharts combines the report's slots into one description of
// which charts are compared, and takes the orb class from OrbChartClass. FindChartLunarPhase hands
// a chart's moment and place to the phase search.
bool IsSyntheticChart(int slot)
{
    const ChartRecord& chart = ChartSlot(slot).Chart;
    switch (chart.ChartClass) {
    case ChartClassDirected:
    case ChartClassHarmonic:
    case ChartClassAntiscia:
    case ChartClassVedic:
        return true;
    case ChartClassCombined:
        return chart.ChartType != ChartTypeDavison;
    default:
        return false;
    }
}

int OrbChartClass(int firstSlot, int secondSlot)
{
    const int second = ChartSlot(secondSlot).Chart.ChartClass;
    return second == ChartClassSecondaryProgressed || second == ChartClassDirected
               ? second
               : ChartSlot(firstSlot).Chart.ChartClass;
}

ReportAspectCharts TheReportCharts()
{
    ReportAspectCharts c;
    c.chartA = ReportChartSlot;
    c.synastry = ReportSecondSlot >= 1;
    c.aspected = c.synastry ? SuperimposedSlot : c.chartA;
    c.column = c.synastry ? 2 : 1;
    // Outside synastry both slots are the same, so this gives chart A's own class, and the
    // coordinate test below gives its own system.
    c.orbClass = OrbChartClass(c.chartA, c.aspected);
    const ChartRecord& a = ChartSlot(c.chartA).Chart;
    const ChartRecord& b = ChartSlot(c.aspected).Chart;
    c.coordinates = a.Coordinates == b.Coordinates ? a.Coordinates : 2;
    return c;
}

bool IsGroupComposite(int slot)
{
    const ChartRecord& chart = ChartSlot(slot).Chart;
    return chart.ChartClass == ChartClassCombined && chart.ChartType == ChartTypeGroupDerivedAsc;
}

bool FindChartLunarPhase(int slot, double phaseAngle, int direction, const CalcSettings& options,
                         double& phaseLongitude, double& phaseJulianDay)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    // Moon at 40 and Sun at 10 give an elongation of 30, the angle from which the search starts.
    const double elongation = ModReal(chart.Longitude[ptMoon] - chart.Longitude[ptSun], 360);
    const LunarPhaseResult r = FindLunarPhase(
        chart.EphemerisJulianDay, chart.Chart.Details.Latitude, chart.Chart.Details.Longitude,
        elongation, phaseAngle, direction, 0, options);
    // The two output values are left untouched on failure, so callers must test the result before
    // reading them.
    if (r.failed)
        return false;
    phaseLongitude = r.moonLongitude;
    phaseJulianDay = r.phaseJD;
    return true;
}

} // namespace zn
