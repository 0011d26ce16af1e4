// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/clients/kv_date_time.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

#include "core/basic/vb.h"
#include "core/text/regional_settings.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "data/places/zone_calendar.h"
#include "platform/clock.h"

namespace zn {

namespace {

// Holds a date and time, reads it from text, formats it and compares it. SetDateTime trims the
// text, tries ReadFixedForm and then ReadTypedDate, checks the day against the calendar and stores
// the result through InitTo. The setters check only that a number fits its field, a 16-bit year or
// a byte, so a value set through them need not be a real date.
bool FitsByte(int val)
{
    return val >= 0 && val <= std::numeric_limits<std::uint8_t>::max();
}

bool FitsYear(int val)
{
    return val >= std::numeric_limits<std::int16_t>::min() &&
           val <= std::numeric_limits<std::int16_t>::max();
}

// Pads to two digits but does not cut: the callers pass byte fields, so up to three digits can
// come out.
std::string TwoDigits(int n)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// The defaults make a date without a time midnight. Plain ints hold the numbers until they have
// been checked, before the narrower fields take them.
struct Parts {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A run of 1..maxDigits digits at pos; advances pos.
std::optional<int> Digits(std::string_view text, size_t& pos, size_t maxDigits)
{
    size_t start = pos;
    int value = 0;
    while (pos < text.size() && IsDigit(text[pos]) && pos - start < maxDigits)
        value = value * 10 + (text[pos++] - '0');
    // A run longer than allowed fails instead of being cut: "123" with a limit of 2 gives nothing,
    // not 12. The limits of at most 5 digits also keep `value` from overflowing.
    if (pos == start || (pos < text.size() && IsDigit(text[pos])))
        return std::nullopt;
    return value;
}

void SkipBlanks(std::string_view text, size_t& pos)
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
}

// `wanted` must be an upper-case letter; the sum gives its lower-case form.
bool Upper(char c, char wanted)
{
    return c == wanted || c == wanted - 'A' + 'a';
}

// The stored forms ("Y-M-D[ h:m[:s]]") and the client pattern
// ("Y/M/D[ h:m[:s][ AM|PM]]"), read the same way on every locale.
std::optional<Parts> ReadFixedForm(std::string_view text)
{
    Parts p;
    size_t pos = 0;
    // Five digits cover every 16-bit year. A sign is not expected, since SetDateTime has taken it
    // off.
    const auto year = Digits(text, pos, 5);
    if (!year || pos >= text.size() || (text[pos] != '-' && text[pos] != '/'))
        return std::nullopt;
    const char separator = text[pos++];
    const auto month = Digits(text, pos, 2);
    // The second separator must equal the first, so "2000-1/2" is refused.
    if (!month || pos >= text.size() || text[pos] != separator)
        return std::nullopt;
    ++pos;
    const auto day = Digits(text, pos, 2);
    if (!day)
        return std::nullopt;
    p.year = *year;
    p.month = *month;
    p.day = *day;
    SkipBlanks(text, pos);
    if (pos == text.size())
        return p;
    const auto hour = Digits(text, pos, 2);
    if (!hour || pos >= text.size() || text[pos] != ':')
        return std::nullopt;
    ++pos;
    const auto minute = Digits(text, pos, 2);
    if (!minute)
        return std::nullopt;
    int second = 0;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        const auto s = Digits(text, pos, 2);
        if (!s)
            return std::nullopt;
        second = *s;
    }
    SkipBlanks(text, pos);
    int h = *hour;
    // AM and PM count only in the form with slashes; behind a date with hyphens they remain as
    // unread text and the whole is refused.
    if (pos < text.size() && separator == '/' && pos + 2 <= text.size() &&
        Upper(text[pos + 1], 'M') && (Upper(text[pos], 'A') || Upper(text[pos], 'P'))) {
        const bool pm = Upper(text[pos], 'P');
        if (h > 12)
            return std::nullopt;
        // 12 becomes 0 before PM adds its 12 hours: "12:30 AM" is 0:30, "12:30 PM" is 12:30 and
        // "3:00 PM" is 15:00.
        if (h == 12)
            h = 0;
        if (pm)
            h += 12;
        pos += 2;
        SkipBlanks(text, pos);
    }
    // Text left over fails the whole. Only the time is checked here; SetDateTime checks month and
    // day.
    if (pos != text.size() || h > 23 || *minute > 59 || second > 59)
        return std::nullopt;
    p.hour = h;
    p.minute = *minute;
    p.second = second;
    return p;
}

// Any other typed date (a day with a month name and a year) through the
// program's date reader, without its messages; such a text has no time.
std::optional<Parts> ReadTypedDate(std::string_view text)
{
    if (std::none_of(text.begin(), text.end(), IsDigit))
        return std::nullopt;
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    ParseDate(text, day, month, year, error, style, false, 1, 0);
    if (error != VbFalse)
        return std::nullopt;
    Parts p;
    p.year = year;
    p.month = month;
    p.day = day;
    return p;
}

} // namespace

// Applies the Gregorian leap rule to every year, zero and negative ones included: 2000 and -4 have
// a 29 February, 1900 has none.
bool IsCalendarDate(int year, int month, int day)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

// False, with the old year kept, when the number does not fit; the cast alone would change its
// value.
bool KVDateTimeClass::Year(int val)
{
    if (!FitsYear(val))
        return false;
    year_ = static_cast<std::int16_t>(val);
    return true;
}

// Defines a setter that tests the byte range and nothing else: Month(13) is stored, while
// Month(256) returns false and changes nothing.
#define ZN_BYTE_SETTER(Name, field)                                                                \
    bool KVDateTimeClass::Name(int val)                                                            \
    {                                                                                              \
        if (!FitsByte(val))                                                                        \
            return false;                                                                          \
        field = static_cast<std::uint8_t>(val);                                                    \
        return true;                                                                               \
    }
ZN_BYTE_SETTER(Month, month_)
ZN_BYTE_SETTER(Day, day_)
ZN_BYTE_SETTER(Hour, hour_)
ZN_BYTE_SETTER(Minute, minute_)
ZN_BYTE_SETTER(Second, second_)
#undef ZN_BYTE_SETTER

std::string KVDateTimeClass::LocalDateString() const
{
    return FormatDateText(day_, month_, year_, 0, false);
}

std::string KVDateTimeClass::LocalTimeString(bool ShowSeconds) const
{
    return FormatTimeText(hour_, minute_, ShowSeconds ? second_ : 0, false, ShowSeconds, false);
}

std::string KVDateTimeClass::LocalDateTimeString(bool ShowSeconds) const
{
    return LocalDateString() + " " + LocalTimeString(ShowSeconds);
}

// The hour is padded with a blank, not a zero, so that times line up: " 9:05" and "10:05".
std::string KVDateTimeClass::TimeString24(bool ShowSeconds) const
{
    std::string text = (hour_ < 10 ? " " : "") + std::to_string(hour_) + ":" + TwoDigits(minute_);
    if (ShowSeconds)
        text += ":" + TwoDigits(second_);
    return text;
}

std::string KVDateTimeClass::WeekdayString() const
{
    return CurrentRegionalSettings().WeekdayName(WeekdayOf(year_, month_, day_), false);
}

// The year is written without padding and with its sign, as in "-5-03-01", a form SetDateTime
// reads back.
std::string KVDateTimeClass::UniformDateString() const
{
    return std::to_string(year_) + "-" + TwoDigits(month_) + "-" + TwoDigits(day_);
}

std::string KVDateTimeClass::UniformDateTimeString() const
{
    return UniformDateString() + " " + TwoDigits(hour_) + ":" + TwoDigits(minute_) + ":" +
           TwoDigits(second_);
}

std::string KVDateTimeClass::SortKeyDateString() const
{
    // Negative years count up from 100000 - 32768, so that -1 sorts last
    // among them and every one before year 0.
    char year[16];
    // The leading 0 or 1 puts negative years first: -32768 gives "0 67232", -1 gives "0 99999" and
    // 2000 gives "1 02000".
    if (year_ < 0)
        std::snprintf(year, sizeof year, "0 %05d", 100000 + year_);
    else
        std::snprintf(year, sizeof year, "1 %05d", static_cast<int>(year_));
    return std::string(year) + "-" + TwoDigits(month_) + "-" + TwoDigits(day_);
}

// Sorting these texts gives the order of Compare as long as the fields after the year stay below
// 100.
std::string KVDateTimeClass::SortKeyString() const
{
    return SortKeyDateString() + " " + TwoDigits(hour_) + ":" + TwoDigits(minute_) + ":" +
           TwoDigits(second_);
}

bool KVDateTimeClass::InitTo(int valYear, int valMonth, int valDay, int valHour, int valMinute,
                             int valSecond)
{
    // All six numbers are tested before any is stored, so a failure leaves the object as it was.
    // The results of SetDate and SetTime need no check after this.
    if (!FitsYear(valYear) || !FitsByte(valMonth) || !FitsByte(valDay) || !FitsByte(valHour) ||
        !FitsByte(valMinute) || !FitsByte(valSecond))
        return false;
    SetDate(valYear, valMonth, valDay);
    SetTime(valHour, valMinute, valSecond);
    return true;
}

bool KVDateTimeClass::SetDate(int valYear, int valMonth, int valDay)
{
    if (!FitsYear(valYear) || !FitsByte(valMonth) || !FitsByte(valDay))
        return false;
    Year(valYear);
    Month(valMonth);
    Day(valDay);
    return true;
}

bool KVDateTimeClass::SetTime(int valHour, int valMinute, int valSecond)
{
    if (!FitsByte(valHour) || !FitsByte(valMinute) || !FitsByte(valSecond))
        return false;
    Hour(valHour);
    Minute(valMinute);
    Second(valSecond);
    return true;
}

bool KVDateTimeClass::SetDateTime(std::string_view time)
{
    while (!time.empty() && (time.front() == ' ' || time.front() == '\t'))
        time.remove_prefix(1);
    while (!time.empty() && (time.back() == ' ' || time.back() == '\t'))
        time.remove_suffix(1);
    // An empty or blank text means the current time, not an error.
    if (time.empty()) {
        const LocalTime now = CurrentClock().Now();
        return InitTo(now.year, now.month, now.day, now.hour, now.minute, now.second);
    }
    // A leading minus is the sign of the year. It is removed for the fixed form and put back
    // below; other typed dates are not tried with a sign.
    const bool negative = time.front() == '-';
    if (negative)
        time.remove_prefix(1);
    std::optional<Parts> parts = ReadFixedForm(time);
    if (!parts && !negative)
        parts = ReadTypedDate(time);
    if (!parts)
        return false;
    if (negative)
        parts->year = -parts->year;
    // Checked with the sign restored. A year such as 99999 passes here, but InitTo refuses it.
    if (!IsCalendarDate(parts->year, parts->month, parts->day))
        return false;
    return InitTo(parts->year, parts->month, parts->day, parts->hour, parts->minute, parts->second);
}

// Goes from the year down to the second, and the first difference decides: 1 when this one is
// later, -1 when earlier, 0 when all six agree.
int KVDateTimeClass::Compare(const KVDateTimeClass& other) const
{
    const int mine[] = {year_, month_, day_, hour_, minute_, second_};
    const int theirs[] = {other.year_, other.month_,  other.day_,
                          other.hour_, other.minute_, other.second_};
    for (int i = 0; i < 6; ++i)
        if (mine[i] != theirs[i])
            return mine[i] > theirs[i] ? 1 : -1;
    return 0;
}

// A negative argument leaves that field open, so a day of 15 with all else at -1 matches the 15th
// of any month.
bool KVDateTimeClass::Matches(int Year, int Month, int Day, int Hour, int Minute, int Second) const
{
    const int given[] = {Year, Month, Day, Hour, Minute, Second};
    const int mine[] = {year_, month_, day_, hour_, minute_, second_};
    for (int i = 0; i < 6; ++i)
        if (given[i] >= 0 && given[i] != mine[i])
            return false;
    return true;
}

// Open fields, given as negative numbers, are skipped, and the first given field that differs
// decides. From year 2000 and day 15 with the rest open, 2001-01-01 is after, because the year
// settles it. Equality in every given field counts as true.
bool KVDateTimeClass::IsOnOrAfter(int Year, int Month, int Day, int Hour, int Minute,
                                  int Second) const
{
    const int given[] = {Year, Month, Day, Hour, Minute, Second};
    const int mine[] = {year_, month_, day_, hour_, minute_, second_};
    for (int i = 0; i < 6; ++i)
        if (given[i] >= 0 && given[i] != mine[i])
            return mine[i] > given[i];
    return true;
}

// Null when the text cannot be read. A blank text gives the current time, so a caller that wants
// "no date" must test for it beforehand.
KVDateTime DateTimeFromText(std::string_view text)
{
    auto value = std::make_shared<KVDateTimeClass>();
    if (!value->SetDateTime(text))
        return nullptr;
    return value;
}

} // namespace zn
