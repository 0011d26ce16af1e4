// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_export_calculation.h"

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/calc_chart_slot.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "ui/database/new_chart.h"

namespace zn {

// Calculates in a temporary slot, so the charts in other slots are not touched. The image is
// written only on success; on false the caller's image is unchanged.
bool CalcChartForExport(const ChartRecord& chart, CalcChartImage& image)
{
    TempChartSlot temp("Export");
    if (!temp)
        return false;
    // The slot must start empty, since the test for ChartClassNone below would take a leftover
    // chart for a result.
    ClearChartSlot(temp.number());
    const CalcSettings options = CalcOptions();
    if (IsRadixChartKind(chart.ChartClass, chart.ChartType)) {
        if (CalcRadixChart(chart, {}, {}, {}, 0, temp.number(), options) == 0)
            return false;
    } else {
        // Unlike CalcRadixChart, this call's result is not used; success is read from the slot.
        CalcStoredChart(chart, {}, {}, {}, 0, temp.number(), options);
        if (temp.slot().Chart.ChartClass == ChartClassNone)
            return false; // no calculation of this kind is installed
    }
    image = SlotToImage(temp.slot());
    return true;
}

double ChartExportCalculation::DeltaT(double julianDay)
{
    // The zn:: is needed: a plain DeltaT would find this method first and call itself without end.
    return zn::DeltaT(julianDay);
}

bool ChartExportCalculation::CalcChart(const ChartRecord& chart, CalcChartImage& image)
{
    return CalcChartForExport(chart, image);
}

} // namespace zn
