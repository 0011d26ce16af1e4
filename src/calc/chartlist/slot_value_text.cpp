// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chartlist/slot_value_text.h"

#include "calc/chartlist/calc_chart_list.h"
#include "core/time/date_text.h"
#include "core/values/angle_text.h"

namespace zn {

// Looks up a slot's chart and passes its latitude with the geocentric flag, or its type value, to
// the shared text formatters that build the result.
std::string ChartLatitudeText(int slot)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    return ChartLatitudeText(chart.Chart.Details.Latitude, chart.GeocentricLatitude != 0);
}

std::string PlusMinusTimeText(int slot)
{
    return PlusMinusSpanText(ChartSlot(slot).Chart.TypeValue);
}

} // namespace zn
