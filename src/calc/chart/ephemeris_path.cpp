#include "calc/chart/ephemeris_path.h"

#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/swiss_eph.h"

namespace zn {

void SetSwissEphPath(std::string folder, const CalcSettings& options)
{
    SwissEphSetPath(std::move(folder));
    TempChartSlot temp("SetSwissEphPath");
    if (!temp)
        return;
    ComputePoint(temp.slot(), 1, 50, 0.0, 0.0, options);
}

} // namespace zn
