// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/records/chart_record.h"

namespace zn::bench {

// Opens the Swiss Ephemeris files at $SE_EPHE_PATH, else the system's data
// folder, as the benches' charts are cast against.
void OpenBenchEphemeris();

// The natal chart the dynamic benches run against: Berlin (52°31' N,
// 13°24' E), 1990 June 15, 12:30 UT, houses of `houseSystem`.
ChartRecord BerlinNatal1990(int houseSystem);
inline constexpr double kBerlinLatitude = 52.0 + 31.0 / 60;
inline constexpr double kBerlinLongitudeEast = 13.0 + 24.0 / 60;

} // namespace zn::bench
