// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/values/great_circle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zn {

namespace {

// Measures the angle between two positions on a sphere and finds points along the arc joining
// them, with degrees at the interface and radians inside. GreatCirclePoint takes the arc length
// from AngularDistance and uses it to weight the two end positions; the midpoint is the same
// calculation at one half. No state is kept between calls.
constexpr double kDegToRad = std::numbers::pi / 180.0;

double WrapDegrees(double x)
{
    return x - 360.0 * std::floor(x / 360.0);
}

} // namespace

double AngularDistance(double lon1, double lat1, double lon2, double lat2)
{
    const double la1 = lat1 * kDegToRad, la2 = lat2 * kDegToRad;
    double c = std::cos(la1) * std::cos(la2) * std::cos((lon1 - lon2) * kDegToRad) +
               std::sin(la1) * std::sin(la2);
    c = std::clamp(c, -1.0, 1.0);
    double d = std::acos(c) / kDegToRad;
    if (d < 0.1666) {
        // The longitude difference is taken the short way round, so that two
        // positions either side of 0 Aries are not 360 degrees apart.
        const double dlon = WrapDegrees(lon2 - lon1 + 180.0) - 180.0;
        // Meridians converge towards the poles, so the longitude difference is scaled by the
        // cosine of the mean latitude. From 359.95 to 0.05 on the equator dlon is 0.1, not -359.9.
        const double dx = dlon * kDegToRad * std::cos((lat1 + lat2) / 2 * kDegToRad);
        const double dy = (lat2 - lat1) * kDegToRad;
        d = std::sqrt(dx * dx + dy * dy) / kDegToRad;
    }
    return d;
}

void GreatCirclePoint(double lon1, double lat1, double lon2, double lat2, double f, double& lon,
                      double& lat)
{
    // Equal positions would make sin(d) zero in the divisions below.
    if (lon1 == lon2 && lat1 == lat2) {
        lon = lon1;
        lat = lat1;
        return;
    }
    const double dl = lon1 - lon2;
    // Antipodes have no single great circle between them. Because this return writes nothing,
    // callers must give lon and lat a value beforehand.
    if (lat1 == -lat2 && dl - 180.0 * std::floor(dl / 180.0) == 0.0)
        return;
    const double d = AngularDistance(lon1, lat1, lon2, lat2) * kDegToRad;
    // The weights slide from (1, 0) at f = 0 to (0, 1) at f = 1. For (0, 0) to (90, 0) at f = 0.5
    // both are 0.7071, so x = y and the longitude is 45.
    const double a = std::sin((1 - f) * d) / std::sin(d);
    const double b = std::sin(f * d) / std::sin(d);
    const double l1 = lon1 * kDegToRad, p1 = lat1 * kDegToRad;
    const double l2 = lon2 * kDegToRad, p2 = lat2 * kDegToRad;
    const double x = a * std::cos(p1) * std::cos(l1) + b * std::cos(p2) * std::cos(l2);
    const double y = a * std::cos(p1) * std::sin(l1) + b * std::cos(p2) * std::sin(l2);
    const double z = a * std::sin(p1) + b * std::sin(p2);
    lat = std::atan2(z, std::sqrt(x * x + y * y)) / kDegToRad;
    lon = std::atan2(y, x) / kDegToRad;
}

void GreatCircleMidpoint(double lon1, double lat1, double lon2, double lat2, double& lon,
                         double& lat)
{
    GreatCirclePoint(lon1, lat1, lon2, lat2, 0.5, lon, lat);
}

} // namespace zn
