// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/time/date_text.h"

#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/text/name_text.h"
#include "core/text/regional_settings.h"
#include "core/text/trim.h"
#include "core/time/julian_day.h"
#include "core/time/zone_text.h"
#include "core/values/value_text_settings.h"
#include "platform/clock.h"

#include <array>
#include <cmath>

namespace zn {

namespace {

// An out-of-range value falls to the low bound, not to the nearest one: 13 in 1..12 gives 1, and
// 60 in 0..59 gives 0.
std::int16_t Clamp16(int value, int low, int high)
{
    // Values beyond 16 bits are out of range either way.
    if (value < low || value > high)
        return static_cast<std::int16_t>(low);
    // Only values already within the bounds get this far, so narrowing them to 16 bits loses
    // nothing as long as the bounds themselves fit.
    return ClampInt(static_cast<std::int16_t>(value), static_cast<std::int16_t>(low),
                    static_cast<std::int16_t>(high));
}

// Byte position of the 1-based character position in a UTF-8 text (the end
// when the text is shorter).
std::size_t BytePosition(std::string_view text, int characterPosition)
{
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are stepped over with its first
    // byte. In a text that starts with a two-byte letter, position 2 is byte 2. Positions of 1 or
    // less give 0.
    std::size_t i = 0;
    for (int c = 1; c < characterPosition && i < text.size(); ++c) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return i;
}

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, int count)
{
    // The cut falls where character count + 1 begins, so a multi-byte character is never split.
    return text.substr(0, BytePosition(text, count + 1));
}

// Weekday 0 Sunday .. 6 Saturday of a date in the calendar that is standard
// for it.
int WeekdayOfDate(int day, int month, int year)
{
    // A Julian day at 0h ends in .5, so adding 1.5 gives a whole number that is 0 modulo 7 on
    // Sundays. 1 January 2000 is 2451544.5, giving 2451546, remainder 6: Saturday.
    return static_cast<int>(ModReal(std::floor(JulianDayOfDate(day, month, year) + 1.5), 7));
}

// Converts a date to the other calendar than the one standard for it.
void ToOtherCalendar(int& day, int& month, int& year)
{
    // The Julian day is the common ground: it is read in the standard calendar (false) and written
    // in the other one (true). Month and year can change as well as the day: 1 January 2000
    // becomes 19 December 1999.
    const double jd = JulianDayWithStyle(static_cast<float>(day), month, year, false);
    float otherDay = 0;
    DateOfJulianDay(jd, otherDay, month, year, true);
    day = static_cast<int>(std::floor(otherDay));
}

} // namespace

void MakeDateRecord(int year, int month, int day, DateRecord& record)
{
    record.year = static_cast<std::int16_t>(year);
    record.month = static_cast<std::uint8_t>(Clamp16(month, 1, 12));
    // The day is checked against 31 only, not against the length of the month, so callers must
    // settle 31 February themselves.
    record.day = static_cast<std::uint8_t>(Clamp16(day, 1, 31));
}

void MakeTimeRecord(int hour, int minute, int second, DateTimeRecord& record)
{
    // Hour 24 becomes 0 with no carry into the date; callers that shift a time go through the
    // Julian day instead.
    record.hour = static_cast<std::uint8_t>(Clamp16(hour, 0, 23));
    record.minute = static_cast<std::uint8_t>(Clamp16(minute, 0, 59));
    record.second = static_cast<std::uint8_t>(Clamp16(second, 0, 59));
}

void SplitDateRecord(const DateRecord& record, int& year, int& month, int& day)
{
    year = record.year;
    month = record.month;
    day = record.day;
}

void SplitTimeRecord(const DateTimeRecord& record, int& hour, int& minute, int& second)
{
    hour = record.hour;
    minute = record.minute;
    second = record.second;
}

DateTimeRecord AddDaysToDateTime(const DateTimeRecord& record, double days)
{
    const double hours = record.hour + record.minute / 60.0 + record.second / 3600.0;
    // Adding to the Julian day carries the time across midnight, month and year ends: 18:30 plus
    // 0.5 days is 6:30 on the next day.
    DateTimeRecord moved = DateTimeOfJulianDay(
        JulianDayOfDateTime(record.day, record.month, record.year, hours) + days);
    // The conversion builds a new record, so the reserved byte has to be copied over from the old
    // one.
    moved.reserved = record.reserved;
    return moved;
}

int DaysToNextAnniversary(const DateRecord& anniversary, const DateRecord& from)
{
    // The anniversary's own year is not used. If its month and day have already passed in the
    // starting year, the next year is taken: from 20 December 2023 to 10 March is counted to 2024
    // and gives 81 days. The same day does not count as passed.
    int year = from.year;
    if (anniversary.month < from.month ||
        (anniversary.month == from.month && anniversary.day < from.day))
        ++year;
    return CInt(JulianDayOfDate(anniversary.day, anniversary.month, year) -
                JulianDayOfDate(from.day, from.month, from.year));
}

DateTimeRecord CurrentDateTimeRecord()
{
    // The clock is read once, so date and time belong to the same instant even around midnight.
    const LocalTime now = CurrentClock().Now();
    DateTimeRecord record;
    MakeDateRecord(now.year, now.month, now.day, record);
    MakeTimeRecord(now.hour, now.minute, now.second, record);
    return record;
}

double UtcNow()
{
    // JD 2415018.5 is 1899 December 30 at 0h, day 0 of an OLE automation date.
    const LocalTime now = CurrentClock().Now();
    // Seconds are folded into minutes, minutes into hours and hours into a fraction of a day,
    // added to the whole days since the OLE day 0.
    const double local = JulianDayOfDate(now.day, now.month, now.year) - 2415018.5 +
                         (now.hour + (now.second / 60.0 + now.minute) / 60.0) / 24;
    // Zone hours count positive to the west, so adding them leads to Universal Time: 15:00 in a
    // zone of -1 is 14:00 UT.
    return local + LocalZoneHours() / 24.0;
}

DateTimeRecord NowInZone(const ZoneRecord& zone)
{
    // Both offsets are positive west. From a local zone of 5 to a zone of -1 the difference is 6,
    // so 10:00 here is 16:00 there.
    const float difference = LocalZoneHours() - zone.hours;
    if (difference == 0)
        return CurrentDateTimeRecord();
    const LocalTime now = CurrentClock().Now();
    // The sum may be negative or pass 24; the Julian day below turns that into the day before or
    // after.
    const double hours = (now.second / 60.0 + now.minute) / 60.0 + now.hour + difference;
    return DateTimeOfJulianDay(JulianDayOfDate(now.day, now.month, now.year) + hours / 24);
}

DateTimeRecord NowInZoneText(std::string_view zoneText, const ZoneRecord& fallback,
                             bool keepSeconds)
{
    float hours = 0;
    std::string abbreviation;
    VbBool error = VbFalse;
    ParseTimeZone(TrimBlanks(std::string(zoneText)), hours, abbreviation, error, false);
    // When the text is refused, the parsed hours and abbreviation are ignored and the fallback
    // zone is used whole.
    DateTimeRecord now =
        NowInZone(error != VbFalse ? fallback : MakeZoneRecord(hours, abbreviation));
    // Seconds are dropped, not rounded: 14:05:59 becomes 14:05:00.
    if (!keepSeconds)
        now.second = 0;
    return now;
}

ShownDate ApplyCalendarStyle(int day, int month, int year, int style, bool noMarks)
{
    ShownDate shown;
    shown.day = Clamp16(day, 1, 31);
    shown.month = Clamp16(month, 1, 12);
    shown.year = year;
    const ValueTextOptions& settings = CurrentValueTextOptions();
    if (!noMarks && !settings.calendarUseDefault) {
        // This is tested on the date as given, before any conversion, and tells which calendar is
        // standard for it.
        const bool gregorian = IsGregorianDate(shown.year, shown.month, shown.day);
        // The range includes both end years and is compared with the astronomical year, so a BC
        // limit is 0 or negative.
        if (settings.calendarYearRange0 <= year && year <= settings.calendarYearRange1)
            shown.calendarMark = gregorian ? " NS" : " OS";
        // The style code comes after the range and replaces its mark, so a date with a code is
        // marked even outside the range. Conversion happens only when the code differs from the
        // standard calendar; otherwise only the mark is set.
        if (settings.calendarShowOverride) {
            if (style == 2) {
                if (gregorian)
                    ToOtherCalendar(shown.day, shown.month, shown.year);
                shown.calendarMark = " OS";
            } else if (style == 1) {
                if (!gregorian)
                    ToOtherCalendar(shown.day, shown.month, shown.year);
                shown.calendarMark = " NS";
            }
        }
    }
    // This has to follow the conversion, which works on astronomical years and may change the
    // year. Year 0 becomes 1 BC and -43 becomes 44 BC.
    if (shown.year <= 0) {
        shown.bcMark = " BC";
        shown.year = 1 - shown.year;
    }
    return shown;
}

std::string FormatDateText(int day, int month, int year, int style, bool noMarks)
{
    const ShownDate shown = ApplyCalendarStyle(day, month, year, style, noMarks);
    // The month is cut to three characters, not bytes, since vocabulary names may hold accented
    // letters; a blank left at the end is removed so the parts stay one space apart.
    const std::string monthText =
        TrimTrailingBlanks(FirstCharacters(MonthNameText(shown.month), 3));
    const std::string dayText = Format(shown.day, "##");
    const std::string yearText = Format(shown.year, "0000");
    const std::string date = CurrentRegionalSettings().MonthFirstDates()
                                 ? monthText + " " + dayText + " " + yearText
                                 : dayText + " " + monthText + " " + yearText;
    return date + shown.bcMark + shown.calendarMark;
}

std::string FormatTimeText(int hour, int minute, int second, bool twoDigitHour, bool alwaysSeconds,
                           bool shortMark)
{
    hour = Clamp16(hour, 0, 23);
    minute = Clamp16(minute, 0, 59);
    second = Clamp16(second, 0, 59);
    std::string mark;
    const char* hourPattern = "00";
    if (!CurrentRegionalSettings().Clock24Hour()) {
        // Morning or afternoon must be settled before 12 is taken off, or 14:00 would be marked as
        // morning. Hour 12 itself is kept, so noon reads 12 pm.
        const bool morning = hour < 12;
        mark = shortMark ? (morning ? "a" : "p") : (morning ? " am" : " pm");
        if (hour > 12)
            hour -= 12;
        // twoDigitHour matters only on the 12-hour clock; the 24-hour clock keeps its two-digit
        // pattern.
        hourPattern = twoDigitHour ? "00" : "0";
    }
    std::string text = Format(hour, hourPattern) + ":" + Format(minute, "00");
    if (second > 0 || alwaysSeconds)
        text += ":" + Format(second, "00");
    return text + mark;
}

std::string DateRecordText(const DateRecord& record, int style)
{
    return FormatDateText(record.day, record.month, record.year, style, false);
}

std::string TimeRecordText(const DateTimeRecord& record)
{
    return FormatTimeText(record.hour, record.minute, record.second);
}

std::string HourMinuteText(const DateTimeRecord& record, bool shortMark)
{
    // A second of 0, with alwaysSeconds false, is what keeps the seconds out of the text.
    return FormatTimeText(record.hour, record.minute, 0, false, false, shortMark);
}

std::string JulianDayText(double jd)
{
    const DateTimeRecord record = DateTimeOfJulianDay(jd);
    return DateRecordText(record, 0) + " " + TimeRecordText(record);
}

std::string PlusMinusSpanText(double spanSeconds)
{
    if (spanSeconds == 0)
        return {};
    const std::string open = "(\u00B1";
    // The limits are exclusive: exactly 3600 seconds still shows as 60 mins, and exactly 60 as 60
    // secs.
    if (spanSeconds > 3600)
        return open + Format(spanSeconds / 3600, "0.0") + " hrs)";
    if (spanSeconds > 60)
        return open + Format(spanSeconds / 60, "0") + " mins)";
    return open + Format(spanSeconds, "0") + " secs)";
}

std::string FormatDateByPattern(const DateRecord& record, int style, std::string_view pattern)
{
    const auto& regional = CurrentRegionalSettings();
    // The weekday of the record's own date: the same day whichever calendar
    // it is shown in.
    const int weekday = WeekdayOfDate(record.day, record.month, record.year);
    // This pattern is handled apart because its date part follows the regional day-month order;
    // the token code below would always put the day first.
    if (pattern == "D MMM Y, W")
        return DateRecordText(record, style) + ", " + regional.WeekdayName(weekday, true);

    // Longer tokens must stand before their shorter forms, or M would eat into MMMM. The position
    // in this list is also the index into the values below, so both must be changed together.
    static constexpr std::array<std::string_view, 10> tokens = {"MMMM", "MMM", "MM", "M", "DDD",
                                                                "DD",   "D",   "WW", "W", "Y"};
    std::string text(pattern);
    // Tokens are first swapped for the control characters 1 to 10 and filled in afterwards.
    // Putting the values in at once would let the M of an inserted "March" be read as a token.
    // "DD.MM" becomes character 6, a dot and character 3.
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const auto at = text.find(tokens[k]);
        if (at != std::string::npos)
            text.replace(at, tokens[k].size(), 1, static_cast<char>(k + 1));
    }

    const ShownDate shown = ApplyCalendarStyle(record.day, record.month, record.year, style, false);
    const std::array<std::string, 10> values = {MonthNameText(shown.month),
                                                MonthAbbreviationText(shown.month),
                                                Format(shown.month, "00"),
                                                Format(shown.month, "0"),
                                                OrdinalText(static_cast<double>(shown.day)),
                                                Format(shown.day, "00"),
                                                Format(shown.day, "0"),
                                                regional.WeekdayName(weekday, false),
                                                regional.WeekdayName(weekday, true),
                                                Format(shown.year, "0000") + shown.bcMark +
                                                    shown.calendarMark};
    // Each placeholder gives its value's index plus one; a token that was not in the pattern left
    // none and is passed over.
    for (std::size_t k = 0; k < values.size(); ++k) {
        const auto at = text.find(static_cast<char>(k + 1));
        if (at != std::string::npos)
            text.replace(at, 1, values[k]);
    }
    return text;
}

std::string SpliceText(std::string_view text, std::string_view insert, int start, int length)
{
    // Positions count characters, not bytes. Start 4 and length 3 in "10 Mar" cover bytes 3 to 6,
    // so inserting "Apr" gives "10 Apr". Length 0 inserts without removing, and a start past the
    // end appends.
    const std::size_t from = BytePosition(text, start);
    const std::size_t to = BytePosition(text, start + length);
    return std::string(text.substr(0, from)) + std::string(insert) +
           std::string(text.substr(std::min(to, text.size())));
}

} // namespace zn
