// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/time/julian_day.h"

#include "core/basic/numeric.h"
#include "core/basic/vb.h"

#include <cmath>

namespace zn {

namespace {

// The inverse of the Julian-day rule: civil date of a Julian day with the
// day's fraction kept in double precision.
void CalendarDateOf(double jd, double& day, int& month, int& year, bool invert)
{
    const double z = Int(jd + 0.5);
    const double f = jd + 0.5 - z;
    double a = z;
    if ((z >= GregorianStartDay) != invert) {
        const double alpha = Int((z - 1867216.25) / 36524.25);
        a = z + 1 + alpha - Int(alpha / 4);
    }
    const double b = a + 1524;
    const double c = Int((b - 122.1) / 365.25);
    const double d = Int(365.25 * c);
    const double e = Int((b - d) / 30.6001);
    day = b - d - Int(30.6001 * e) + f;
    month = static_cast<int>(e < 13.5 ? e - 1 : e - 13);
    year = static_cast<int>(month > 2.5 ? c - 4716 : c - 4715);
}

// Julian day of a date with a (possibly fractional) day; `gregorian` chooses
// whether the Gregorian correction is applied.
double JulianDayOfCalendar(double day, int month, int year, bool gregorian)
{
    double y = year;
    double m = month;
    if (month < 3) {
        m = month + 12;
        y = year - 1;
    }
    double jd = Int(365.25 * y) + Int(30.6001 * (m + 1)) + day + 1720994.5;
    if (gregorian) {
        const double a = Int(y / 100);
        jd += 2 - a + Int(a / 4);
    }
    return jd;
}

} // namespace

bool IsGregorianDate(int year, int month, double day)
{
    // year + month / 100 + day / 10000 >= 1582.1015, scaled by 10000 so that
    // the boundary is compared exactly.
    return year * 10000.0 + month * 100.0 + day >= 15821015.0;
}

double JulianCenturies1900(double jd)
{
    return (jd - 2415020) / 36525;
}

double JulianDayWithStyle(float day, int month, int year, bool invert)
{
    const bool gregorian = IsGregorianDate(year, month, day) != invert;
    return JulianDayOfCalendar(day, month, year, gregorian);
}

double JulianDayOfDate(int day, int month, int year)
{
    return JulianDayOfCalendar(day, month, year, IsGregorianDate(year, month, day));
}

double JulianDayOfDateTime(int day, int month, int year, double hours)
{
    return JulianDayOfDate(day, month, year) + hours / 24;
}

double JulianDayOfDateRecord(const DateRecord& date)
{
    return JulianDayOfDate(date.day, date.month, date.year);
}

double ChartRecordJulianDay(const DateTimeRecord& when, float zoneHours, int calendarStyle)
{
    // The day and its fraction in double precision: in single precision a
    // late day of the month keeps only about a sixth of a second, and the
    // moment would come back a second early.
    const double clockHours = when.hour + (when.second / 60.0 + when.minute) / 60.0;
    const double day = when.day + (clockHours + zoneHours) / 24.0;
    // The calendar is that of the civil date: 15 Oct 1582 01:00 two hours east
    // of Greenwich is a Gregorian date even though its Universal Time falls on
    // the 14th, and the time and zone are then counted in that calendar.
    const bool gregorian = IsGregorianDate(when.year, when.month, when.day);
    const bool invert = (calendarStyle == 1 && !gregorian) || (calendarStyle == 2 && gregorian);
    return JulianDayOfCalendar(day, when.month, when.year, gregorian != invert);
}

double ChartRecordJulianDay(const ChartDetails& details)
{
    return ChartRecordJulianDay(details.DateTime, details.Zone.hours, details.CalendarStyle);
}

void DateOfJulianDay(double jd, float& day, int& month, int& year, bool invert)
{
    double exactDay = 0;
    CalendarDateOf(jd, exactDay, month, year, invert);
    day = static_cast<float>(exactDay);
}

DateTimeRecord DateTimeOfJulianDay(double jd)
{
    // One millisecond, in days: more than the rounding error of a Julian day
    // near 2.4 million (about 40 microseconds), far less than a second.
    constexpr double guard = 0.001 / 86400;
    const double shifted = jd + 0.5 + guard;
    const double wholeDay = Int(shifted);
    const double seconds = Int((shifted - wholeDay) * 86400);

    double day = 0;
    int month = 0;
    int year = 0;
    CalendarDateOf(wholeDay - 0.5, day, month, year, false);

    DateTimeRecord record;
    record.year = static_cast<std::int16_t>(year);
    record.month = static_cast<std::uint8_t>(month);
    record.day = static_cast<std::uint8_t>(Int(day));
    const int s = static_cast<int>(seconds);
    record.hour = static_cast<std::uint8_t>(s / 3600);
    record.minute = static_cast<std::uint8_t>(s / 60 % 60);
    record.second = static_cast<std::uint8_t>(s % 60);
    return record;
}

DateTimeRecord LocalDateTimeOfJulianDay(double jd, float zoneHours, double deltaTDays)
{
    return DateTimeOfJulianDay(jd - zoneHours / 24.0 - deltaTDays);
}

void AddHoursToDate(double hours, double& timeOfDay, int& day, int& month, int& year)
{
    timeOfDay += hours;
    double wholeDays = Int(timeOfDay / 24);
    timeOfDay -= 24 * wholeDays;
    if (timeOfDay >= 24) {
        // A time a hair below midnight can round up to 24 exactly.
        timeOfDay -= 24;
        wholeDays += 1;
    }
    if (wholeDays == 0)
        return;
    float newDay = 0;
    DateOfJulianDay(JulianDayOfDate(day, month, year) + wholeDays, newDay, month, year);
    day = static_cast<int>(Int(newDay));
}

double EquationOfTime(double jd, double sunRightAscension, double obliquity,
                      double nutationLongitude)
{
    const double tau = (JulianCenturies1900(jd) - 1) / 10;
    const double tau2 = tau * tau;
    const double tau3 = tau2 * tau;
    double l0 = 280.4664567 + 360007.6982779 * tau + 0.03032028 * tau2 + tau3 / 49931 -
                tau2 * tau2 / 15299 - tau3 * tau2 / 1988000;
    l0 -= 360 * Int(l0 / 360);
    double e = l0 - 0.0057183 - sunRightAscension + nutationLongitude * CosDeg(obliquity);
    e += 180;
    e = e - 360 * Int(e / 360) - 180;
    return 4 * e;
}

float WrapToRange(double value, double span, double low)
{
    double offset = value - low;
    while (offset < 0)
        offset += span;
    return static_cast<float>(low + std::fmod(offset, span));
}

} // namespace zn
