// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/values/midpoints.h"

#include <cmath>

namespace zn {

namespace {

// Finds the midpoint of two longitudes from their folded half-sum, switching to the opposite point
// where that is nearer, and supplies fixed report titles.
double FoldDegrees(double x)
{
    return x - 360.0 * std::floor(x / 360.0);
}

} // namespace

double MidpointLongitude(double a, double b)
{
    const double m = FoldDegrees((a + b) * 0.5);
    // For (10, 350) the half-sum 180 lies 170 from 10, so the result is 0.
    if (FoldDegrees(std::fabs(a - m)) > 90.0)
        return FoldDegrees(m + 180.0);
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
