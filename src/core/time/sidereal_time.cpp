// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/time/sidereal_time.h"

#include "core/basic/vb.h"
#include "core/time/julian_day.h"

namespace zn {

// Gets sidereal time in two steps, the value at 0h of the date and then the hours since, run at
// the sidereal rate, with each sum wrapped into 24 hours.
double SiderealTimeAt0h(double jd)
{
    const double t = JulianCenturies1900(jd);
    const double theta = 6.6460656 + 2400.051262 * t + 0.00002581 * t * t;
    return theta - 24 * Int(theta / 24);
}

double SiderealTimeAtHour(double sidereal0h, double hours)
{
    const double st = hours * 1.002737908 + sidereal0h;
    return st - 24 * Int(st / 24);
}

double SiderealTimeAtJD(double jd, double deltaTDays)
{
    float day = 0;
    int month = 0;
    int year = 0;
    DateOfJulianDay(jd, day, month, year);
    // Negative when Delta T exceeds the time of day; the wrap in SiderealTimeAtHour absorbs that.
    const float hours = static_cast<float>((day - Int(day)) * 24 - deltaTDays * 24);
    const int wholeDay = static_cast<int>(Int(day));
    return SiderealTimeAtHour(SiderealTimeAt0h(JulianDayOfDate(wholeDay, month, year)), hours);
}

} // namespace zn
