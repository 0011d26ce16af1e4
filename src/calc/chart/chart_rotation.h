// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/records/chart_record.h"
#include "core/settings/calc_settings.h"

namespace zn {

// The angle by which a chart is turned against a reference chart so that a
// chosen point or cusp of one lines up with a chosen point or cusp of the
// other. Codes as PointOrCuspLongitude: points 1..PointCount, cusps 101..112.

// The superimposition options the angle reads, taken once.
struct RotationSettings {
    int point = 22;             // "Point": the code in the chart being turned
    int point2 = 22;            // "Point2": the code in the reference chart
    bool useRadixPoint = false; // "UseRadixPoint": measure derived charts by their base chart
};

// Rotation types.
constexpr int kRotateBySign = 1;
constexpr int kRotateExact = 2;

// Degrees, 0..360: type 1 by whole signs ((sign of the turned point - sign
// of the reference + 12) mod 12 x 30: 29 59' of the first sign against 0 01'
// of the second gives 330), type 2 exact (turned - reference, mod 360; a chart
// against itself gives 0); any other type 0. The reference code is `point`
// when both slots are the same, else `point2`. With useRadixPoint a chart
// that is not a radix kind is measured by its base chart (its second
// details calculated as a radix chart), remembered per side until another
// base or code is asked for.
double ChartRotationAngle(int referenceSlot, int turnedSlot, int rotationType,
                          const RotationSettings& settings, const CalcSettings& options);

// True when the two charts have the same date, clock time, zone hours,
// longitude and latitude.
bool SameChartMoment(const ChartDetails& details1, const ChartDetails& details2);

// Base-chart calculations made so far (tests), and the memory's reset.
int RotationBaseCalculations();
void ResetChartRotation();

} // namespace zn
