// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/chartlist/calc_chart_slot.h"

namespace zn {

// Directed declinations. Degrees; obliquity the radix chart's.

// One declination moved by an arc in the direction of its motion (-1, 0, +1),
// reflected at +-maximum until it lies between them. A value beyond the
// maximum always moves towards the equator; direction 0 keeps it.
// (20, +1, 23.44, 5) -> 21.88; (25, +1, 23.44, 1) -> 24; (-25, +1, 23.44, 50)
// -> 21.88.
double MoveDeclination(double declination, int direction, double maximum, double arc);

// The arc in declination that point n moved between the radix and the
// dynamic chart: the difference while its declination motion keeps its
// sign, else the way through the turning point at the radix obliquity;
// negative with converse. The dynamic slot's declination of n is recomputed
// on the way.
double DeclinationArc(int point, const CalcChartSlot& radix, CalcChartSlot& dynamic, bool converse);

// Every point's radix declination moved by the arc into the dynamic slot
// (points 1..PointCount); right ascensions are not changed.
void DirectDeclinations(double arc, const CalcChartSlot& radix, CalcChartSlot& dynamic);

} // namespace zn
