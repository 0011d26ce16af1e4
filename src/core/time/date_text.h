// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/records/date_time_record.h"

#include <string>
#include <string_view>

namespace zn {

// Date and time records: building, splitting and shifting them, the present
// moment, and every text form of a date or clock time. Years are astronomical
// (1 BC is year 0). Calendar style codes: 0 none, 1 New Style (Gregorian),
// 2 Old Style (Julian). The date order and clock follow the regional settings;
// month names the vocabulary; calendar marks the "CalendarStyle" settings.

// Fills the date part: the year unchanged, the month clamped to 1..12 and the
// day to 1..31, where a value out of range becomes the low bound (month 13 and
// day 32 give 1 and 1). The rest of the record is left alone.
void MakeDateRecord(int year, int month, int day, DateRecord& record);
// Fills hour, minute and second, each out-of-range value becoming 0.
void MakeTimeRecord(int hour, int minute, int second, DateTimeRecord& record);
void SplitDateRecord(const DateRecord& record, int& year, int& month, int& day);
void SplitTimeRecord(const DateTimeRecord& record, int& hour, int& minute, int& second);

// The record moved by a number of days (fractional or negative), through
// Julian days; the time comes back truncated to the second and the reserved
// byte as it was.
DateTimeRecord AddDaysToDateTime(const DateTimeRecord& record, double days);

// Days from `from` to the next day, on or after it, that has the
// anniversary's month and day; 0 on the day itself. A 29 February anniversary
// falls on 1 March in common years.
int DaysToNextAnniversary(const DateRecord& anniversary, const DateRecord& from);

// The computer's present local date and time (the installed clock).
DateTimeRecord CurrentDateTimeRecord();
// The present moment in Universal Time as an OLE automation date: days since
// 1899 December 30, the time of day as the fraction.
double UtcNow();
// The present time in a zone (hours positive west).
DateTimeRecord NowInZone(const ZoneRecord& zone);
// The present time in the zone a zone field holds ("CET -1:00", "-10:30",
// "LMT -0:09:21"); a text that does not read as a zone gives the time in
// `fallback`. The seconds are 0 unless keepSeconds. The "Now" buttons of the
// windows that take a moment and a place all use this one rule.
DateTimeRecord NowInZoneText(std::string_view zoneText, const ZoneRecord& fallback,
                             bool keepSeconds);

// The date to show for a date and its style code, with its marks: " BC" (the
// year shown as 1 - year) and " NS" or " OS". Marks are shown for every date in
// the years of the "CalendarStyle" range, and a date with a style code is
// converted to that code's calendar when "ShowOverride" is on. With noMarks or
// "UseDefault" only the BC mark remains.
struct ShownDate {
    int day = 1;
    int month = 1;
    int year = 0;
    std::string bcMark;
    std::string calendarMark;
};
ShownDate ApplyCalendarStyle(int day, int month, int year, int style, bool noMarks);

// "31 Dec 1992" (day first) or "Dec 31 1992" (month first), then the BC and
// calendar marks: "15 Mar 0044 BC", "1 Jan 1700 OS".
std::string FormatDateText(int day, int month, int year, int style = 0, bool noMarks = false);

// "2:05 pm", "2:05:09 pm", "2:05p" on the 12-hour clock; "14:05", "09:05:07"
// on the 24-hour clock. Values out of range become their low bound. Seconds
// show when not zero or when alwaysSeconds is set.
std::string FormatTimeText(int hour, int minute, int second, bool twoDigitHour = false,
                           bool alwaysSeconds = false, bool shortMark = false);

std::string DateRecordText(const DateRecord& record, int style = 0);
std::string TimeRecordText(const DateTimeRecord& record);
// Hour and minute only, never seconds.
std::string HourMinuteText(const DateTimeRecord& record, bool shortMark = false);
// The date and time of a Julian day: "1 Jan 2000 12:00".
std::string JulianDayText(double jd);

// The plus-minus accuracy of a calculated chart time, given in seconds:
// "" for 0, "(±45 secs)", "(±2 mins)" above a minute, "(±1.5 hrs)" above an
// hour. PlusMinusTimeText (calc/slot_value_text.h) gives it for a chart slot.
std::string PlusMinusSpanText(double spanSeconds);

// A date written by a pattern of tokens: MMMM month name, MMM its abbreviation,
// MM and M the month number with and without a leading zero, DDD the ordinal
// day (2nd), DD and D the day, WW and W the weekday's full and short name, Y
// the year with its marks. Each token is taken once, longer forms first;
// other characters stay. "D MMM Y, W" is the regional date text and the short
// weekday.
std::string FormatDateByPattern(const DateRecord& record, int style, std::string_view pattern);

// The text with `length` characters from the 1-based `start` replaced by
// `insert`.
std::string SpliceText(std::string_view text, std::string_view insert, int start, int length);

} // namespace zn
