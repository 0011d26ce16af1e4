// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/void_of_course.h"
#include "core/settings/calc_settings.h"

namespace zn {

// Year lengths a run passes for its time conversions: tropical for a
// tropical radix chart, sidereal otherwise.
constexpr double kRunTropicalYear = 365.24219907;
constexpr double kRunSiderealYear = 365.25636042;
// The technique code of a progressions pass, whose run time maps to
// ephemeris time at a day per year.
constexpr int kProgressionsPassCode = 6;

// Run time and the ephemeris time of a pass: base = the run's JulDayBase,
// m = its ZodiacMult, y the year length. Progressions (code 6): a year of
// run time is a day of ephemeris; other passes: the same moment (mirrored
// about the base with converse timing).
struct DynamicTimeScale {
    double base = 0;
    double year = kRunTropicalYear;
    double mult = 1;
    int code = 0;

    double ToEphemeris(double t) const;
    double ToRun(double t) const;
};

// The eclipse whose maximum lies in [from, to] (universal time; the ends in
// either order): kind 1 solar, 2 lunar (the lunar one when both). False when
// there is none.
bool FindNearestEclipse(double from, double to, int& kind, double& jd);

// The eclipse of the step (jd - length, jd] shifted by `offset` days, as an
// "O" line: point NumDPs + 3 (solar) or + 1 (lunar), the Sun's longitude
// interpolated between the step's two Sun longitudes (+ 180 for a lunar
// eclipse). Times are always written.
void FindEclipseEvents(DynamicReportClass& report, double sunBefore, double sunNow,
                       double stepLength, double jd, float offset, const DynamicTimeScale& scale);

// The void-of-course periods that start in the step: a "V" line at the
// Moon's last aspect and an "S" line at its ingress, each when it lies in
// the report's range. Returns what the period search returned last
// (NoSlot and Failed stop the search).
VoidOfCourseStatus FindVoidOfCourseEvents(DynamicReportClass& report, double stepLength, double jd,
                                          float offset, const DynamicTimeScale& scale, int method,
                                          const CalcSettings& calc);

// The line of a refined hit of a moving point on a radix target: the moving
// point's longitude in `hitRow`, the radix point's stored longitude (negative
// when retrograde). A directed point (code 7) is never shown retrograde.
void StoreRadixHit(DynamicReportClass& report, int movingPoint, int radixPoint, int aspect,
                   int hitRow, int currentRow, int houseSlot, double stepLength, double jd,
                   const std::string& eventSym, double hitRatio, int code);

// Longitude, latitude, right ascension and declination of the midpoint of
// chart points a and b of a slot.
struct MidpointPosition {
    double longitude = 0, latitude = 0, ra = 0, decl = 0;
};
MidpointPosition MidpointPositions(int a, int b, int slot, const CalcSettings& calc);

} // namespace zn
