// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/records/chart_record.h"
#include "core/records/date_time_record.h"

namespace zn {

// Calendar and Julian days.
//
// Dates are day, month (1..12) and astronomical year (1 BC is year 0). The
// calendar switches from Julian to Gregorian on 1582 October 15 (JD 2299161
// at noon); the day before is 1582 October 4 (Julian). Julian days count from
// noon, so a date at 0h UT has a fraction of .5. Formulas after Meeus,
// Astronomical Algorithms, chapter 7, with the program's constants.

// Julian day at which the Gregorian calendar starts (noon of 1582 October 15).
constexpr int GregorianStartDay = 2299161;

// True when year + month / 100 + day / 10000 >= 1582.1015, i.e. the date is on
// or after 1582 October 15. The day may carry a fraction (14.9 October is
// still before the reform).
bool IsGregorianDate(int year, int month, double day);

// Julian centuries since 1900 January 0.5: (jd - 2415020) / 36525.
double JulianCenturies1900(double jd);

// Julian day of a date at 0h plus the day's fraction. The calendar follows the
// date (Julian before 1582 October 15, Gregorian from then on); `invert`
// reverses that choice (Gregorian for earlier dates, Julian for later ones).
// The day is single precision, as the program keeps it.
double JulianDayWithStyle(float day, int month, int year, bool invert);

// Julian day at 0h UT of a date in the calendar that is standard for it.
// JulianDayOfDate(15, 10, 1582) = 2299160.5; (4, 10, 1582) = 2299159.5.
double JulianDayOfDate(int day, int month, int year);

// JulianDayOfDate + hours / 24, hours in Universal Time.
double JulianDayOfDateTime(int day, int month, int year, double hours);

// JulianDayOfDate of the record's year, month and day.
double JulianDayOfDateRecord(const DateRecord& date);

// Julian day of a chart's local date, clock time and zone: the day plus
// (hour + (second / 60 + minute) / 60 + zone hours) / 24, in double precision,
// by the rule of JulianDayWithStyle. Whether the date is Gregorian is decided
// on the civil date alone, before time and zone are applied. A calendar style of 1 (New Style)
// makes a date before the reform Gregorian, 2 (Old Style) makes a later date Julian; 0 follows the
// date.
double ChartRecordJulianDay(const DateTimeRecord& when, float zoneHours, int calendarStyle);
// The same for a chart's details: their date and time, zone and calendar style.
double ChartRecordJulianDay(const ChartDetails& details);

// Calendar date of a Julian day: the day with the time of day as its fraction
// (single precision), month and astronomical year. Gregorian from JD 2299161
// (rounded to the civil day) on, Julian before; `invert` reverses the choice.
void DateOfJulianDay(double jd, float& day, int& month, int& year, bool invert = false);

// The date and clock time of a Julian day in the standard calendar. The time
// of day is taken in double precision and truncated to the whole second with
// a guard of one millisecond, so a Julian day made from a whole second gives
// that second back; genuine fractions of a second are dropped.
DateTimeRecord DateTimeOfJulianDay(double jd);

// DateTimeOfJulianDay of jd - zoneHours / 24 - deltaTDays: the local clock
// time of a moment in a zone (hours positive west). Pass the Delta T of that
// moment in days to turn an ephemeris-time Julian day back to clock time, or 0.
DateTimeRecord LocalDateTimeOfJulianDay(double jd, float zoneHours, double deltaTDays);

// Adds hours to a time of day (hours) and carries whole days into the date:
// 23 h + 2 h gives 1 h of the next day, 1 h - 2 h gives 23 h of the day
// before, across month, year and calendar-reform boundaries. On return
// 0 <= timeOfDay < 24.
void AddHoursToDate(double hours, double& timeOfDay, int& day, int& month, int& year);

// The equation of time in minutes of time, positive when apparent solar time
// is ahead of mean time: 4 x (L0 - 0.0057183 - RA + dpsi cos(eps)), with L0
// the Sun's mean longitude (VSOP87 series in millennia from J2000), brought
// into -180..180 degrees first. jd in ephemeris time; the Sun's apparent right
// ascension, the true obliquity and the nutation in longitude in degrees.
// Within +-20 minutes over any year.
double EquationOfTime(double jd, double sunRightAscension, double obliquity,
                      double nutationLongitude);

// low + ((value - low), raised by span until not negative) modulo span, in
// single precision; value, span and low are whole numbers.
float WrapToRange(double value, double span, double low);

} // namespace zn
