// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/declination_arcs.h"

#include <cmath>

#include "calc/chart/coordinates.h"
#include "core/basic/vb.h"
#include "core/values/chart_points.h"

namespace zn {

namespace {
} // namespace

double MoveDeclination(double declination, int direction, double maximum, double arc)
{
    double value;
    bool reflect;
    if (declination > maximum) {
        value = declination - std::fabs(arc);
        reflect = std::fabs(arc) > declination - maximum;
    } else if (declination < -maximum) {
        value = declination + std::fabs(arc);
        reflect = value > maximum;
    } else {
        value = declination + direction * arc;
        reflect = arc != 0 && direction != 0;
    }
    // Each reflection brings the value nearer; a maximum of 0 or less cannot hold any.
    for (int n = 0; reflect && maximum > 0 && n < 1000; ++n) {
        if (value > maximum)
            value = 2 * maximum - value;
        else if (value < -maximum)
            value = -2 * maximum - value;
        else
            break;
    }
    return value;
}

double DeclinationArc(int point, const CalcChartSlot& radix, CalcChartSlot& dynamic, bool converse)
{
    const double r = radix.Declination[point];
    const double s = PointDeclinationSpeed(radix, point, radix.Obliquity);
    CalcEquatorialPositions(dynamic, dynamic.Obliquity, dynamic.ZodiacOffset, point);
    const double d = dynamic.Declination[point];
    const double t = PointDeclinationSpeed(dynamic, point, dynamic.Obliquity);
    double arc;
    if (Sgn(s) == Sgn(t)) {
        arc = d - r;
    } else {
        const double turning = (s >= 0) != converse ? radix.Obliquity : -radix.Obliquity;
        arc = (turning - r) + (turning - d);
    }
    return converse ? -std::fabs(arc) : std::fabs(arc);
}

void DirectDeclinations(double arc, const CalcChartSlot& radix, CalcChartSlot& dynamic)
{
    for (int n = 1; n <= PointCount && n <= kMaxPoints; ++n)
        dynamic.Declination[n] = MoveDeclination(
            radix.Declination[n], Sgn(PointDeclinationSpeed(radix, n, radix.Obliquity)),
            radix.Obliquity, arc);
}

} // namespace zn
