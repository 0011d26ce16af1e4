// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zn {

// One calendar date and one clock time of the practice records (a client's
// birthday, when a record was created and last changed, an appointment's
// moment): six parts, no zone, no fraction of a second. Years are
// astronomical (0 and the negative years come before year 1). A new value
// holds 2000-01-01 00:00:00.
//
// Records share their value objects (KVDateTime below): a record hands out
// its object itself, and a record without a birthday holds none.
class KVDateTimeClass {
  public:
    std::int16_t Year() const { return year_; }
    std::uint8_t Month() const { return month_; }
    std::uint8_t Day() const { return day_; }
    std::uint8_t Hour() const { return hour_; }
    std::uint8_t Minute() const { return minute_; }
    std::uint8_t Second() const { return second_; }
    // Each setter refuses a number that does not fit its part (a month of
    // 300, a year of 40,000): false, and the part keeps its value. Numbers
    // that fit are kept as they are (a month 13 is written as 13).
    bool Year(int val);
    bool Month(int val);
    bool Day(int val);
    bool Hour(int val);
    bool Minute(int val);
    bool Second(int val);

    // The date and time in the user's date and clock style.
    std::string LocalDateString() const;
    std::string LocalTimeString(bool ShowSeconds) const;
    std::string LocalDateTimeString(bool ShowSeconds) const;
    // " 9:07", " 9:07:03", "14:30": the 24-hour clock, a single-digit hour
    // led by a blank.
    std::string TimeString24(bool ShowSeconds) const;
    // The full day name in the system's language ("Saturday").
    std::string WeekdayString() const;
    // The stored forms: "2023-08-05 09:07:03" and "2023-08-05"; the year in
    // plain digits with "-" when negative ("-1500-03-01").
    std::string UniformDateTimeString() const;
    std::string UniformDateString() const;
    // A text that sorts as the moments do, for hidden list columns: the year
    // zero-padded behind a sign mark, so that years below 1000 and before the
    // common era sort right ("1 02023-08-05 09:07:03").
    std::string SortKeyString() const;
    std::string SortKeyDateString() const;

    // All six parts at once; false (nothing changed) when one does not fit.
    bool InitTo(int valYear, int valMonth, int valDay, int valHour, int valMinute, int valSecond);
    bool SetDate(int valYear, int valMonth, int valDay);
    bool SetTime(int valHour, int valMinute, int valSecond);
    // Reads all six parts from a text: the empty text is the present moment
    // (the installed clock); "2023-08-05", "2023-8-5 9:07:03" and
    // "-1500-03-01 12:00:00" (the stored forms, with or without leading
    // zeros); the client date-time pattern "1985/03/7 02:05:00 PM" ("/",
    // ":" and "AM"/"PM" on every locale); otherwise a typed date of the date
    // reader ("5 Aug 2023"). A date alone is midnight. A text that is no
    // date, or no valid calendar date, gives false and changes nothing.
    bool SetDateTime(std::string_view time);
    void SetMidnight() { hour_ = minute_ = second_ = 0; }

    // 1 when this value is later than other, -1 when earlier, 0 when equal,
    // part by part from Year to Second.
    int Compare(const KVDateTimeClass& other) const;
    // Equality with wildcards: an argument below 0 matches any value of its
    // part. (2023, 8, -1, -1, -1, -1) is every moment of August 2023.
    bool Matches(int Year, int Month, int Day, int Hour, int Minute, int Second) const;
    // Not earlier than the given parts, skipping arguments below 0: at the
    // first given part that differs the value's greater part wins; all equal
    // is true. (-1, -1, 15, -1, -1, -1) is the 15th to the 31st of any month.
    bool IsOnOrAfter(int Year, int Month, int Day, int Hour, int Minute, int Second) const;

  private:
    std::int16_t year_ = 2000;
    std::uint8_t month_ = 1, day_ = 1, hour_ = 0, minute_ = 0, second_ = 0;
};

using KVDateTime = std::shared_ptr<KVDateTimeClass>;

// A new value read from a text with SetDateTime; null when the text is no date.
KVDateTime DateTimeFromText(std::string_view text);

// True for a valid date of the proleptic Gregorian calendar (the date
// conversion's calendar): month 1-12, the day within its month.
bool IsCalendarDate(int year, int month, int day);

} // namespace zn
