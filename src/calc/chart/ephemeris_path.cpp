// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/ephemeris_path.h"

#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/swiss_eph.h"

namespace zn {

bool SetSwissEphPath(std::string folder, const CalcSettings& options)
{
    SwissEphSetPath(std::move(folder));
    // A quiet look first: the library falls back to its analytic method, and
    // says so in its error text, when the folder holds no files for 1900.
    constexpr double kJ1900 = 2415020.0;
    PointRecord probe{};
    std::string errorText;
    const bool usable =
        SwissEphCalc(kJ1900, kSweSun, kSweFlagsSpeed, probe, errorText) != kSweError &&
        errorText.empty();
    TempChartSlot temp("SetSwissEphPath");
    if (temp)
        ComputePoint(temp.slot(), 1, 50, 0.0, 0.0, options);
    return usable;
}

} // namespace zn
