// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/records/chart_ranges.h"
#include "core/records/chart_codes.h"

#include <cmath>

namespace zn {

namespace {

bool Within(float value, float bound)
{
    return std::isfinite(value) && value >= -bound && value <= bound;
}

} // namespace

bool ChartDetailsInRange(const ChartDetails& details)
{
    return Within(details.Zone.hours, MaxChartZoneHours) &&
           Within(details.Latitude, MaxChartLatitude) &&
           Within(details.Longitude, MaxChartLongitude);
}

bool ChartRecordInRange(const ChartRecord& chart)
{
    // A natal chart's base details are unused and may hold anything old files left there.
    return ChartDetailsInRange(chart.Details) &&
           (chart.ChartClass == ChartClassNatal || ChartDetailsInRange(chart.BaseDetails)) &&
           std::isfinite(chart.TypeValue) && std::isfinite(chart.UserSVP);
}

} // namespace zn
