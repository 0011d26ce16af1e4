#include "core/values/midpoints.h"

#include <cmath>

namespace zn {

namespace {

double Mod360(double x)
{
    return x - 360.0 * std::floor(x / 360.0);
}

} // namespace

double MidpointLongitude(double a, double b)
{
    const double m = Mod360((a + b) * 0.5);
    if (Mod360(std::fabs(a - m)) > 90.0)
        return Mod360(m + 180.0);
    return m;
}

std::string MidpointReportTitle(int kind)
{
    if (kind == 0)
        return "PLANETS TO MIDPOINTS";
    if (kind == 1)
        return "GENERAL MIDPOINTS";
    return {};
}

} // namespace zn
