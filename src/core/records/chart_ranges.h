// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/records/chart_record.h"

namespace zn {

// The ranges a chart's place and moment must lie in before anything is
// calculated from them. Files, retained images, CSV rows and hand-overs come
// from outside: a record outside these ranges is damaged, never calculated.
constexpr float MaxChartZoneHours = 14;  // Universal Time = clock time + hours, -14..14
constexpr float MaxChartLatitude = 90;   // degrees north positive, -90..90
constexpr float MaxChartLongitude = 180; // degrees west positive, -180..180

// True when zone hours, latitude and longitude are finite and within their
// ranges (the bounds included): (14, 90, -180) is in range, (14.01, 0, 0),
// (0, NaN, 0) and (0, 0, inf) are not.
bool ChartDetailsInRange(const ChartDetails& details);

// The details, and for charts derived from another (every class but natal)
// the base details; the type value and the user SVP finite.
bool ChartRecordInRange(const ChartRecord& chart);

} // namespace zn
