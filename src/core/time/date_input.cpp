// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/time/date_input.h"

#include "core/messages/messages.h"
#include "core/text/entry_text.h"
#include "core/text/regional_settings.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/value_text_settings.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/program_state.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace zn {

// Reads typed dates and times into numbers and steps one field of a date box up or down. A date is
// stripped of its markers, split into at most three fields, assigned to day, month and year, and
// then checked by a round trip through the Julian day. Reading returns a fault code, and message
// display is kept apart from it. StepDateField builds on ParseDate and leaves the resulting month
// and year in these two variables, which ResetDateEntryState clears.
int LastEntryMonth = 0;
int LastEntryYear = 0;

void ResetDateEntryState()
{
    LastEntryMonth = 0;
    LastEntryYear = 0;
}

namespace {

constexpr int ErrorStyle = msg::Critical | msg::OKOnly;

// Overflow stands apart from the others: ShowDateFault reports it even when messages are switched
// off.
enum class DateFault { None, Format, BcAndAd, Calendar, Overflow };

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number that the program holds in 16 bits; larger ones are a runtime fault.
bool Read16(std::string_view field, int& value)
{
    // On failure value keeps its old content, so callers must test the result before using it.
    const long long number = LeadingInteger(field);
    if (number > 32767 || number < -32768)
        return false;
    value = static_cast<int>(number);
    return true;
}

void Blank(std::string& text, std::size_t at, std::size_t length)
{
    // Overwriting instead of erasing keeps the length, so positions stay usable and the text on
    // either side does not run together.
    text.replace(at, length, length, ' ');
}

std::size_t TrimmedLength(const std::string& text)
{
    const auto last = text.find_last_not_of(' ');
    return last == std::string::npos ? 0 : last + 1;
}

// Ordinal suffixes directly after a digit become blanks (21ST, 2ND), while the
// letters of month names stay (AUGUST).
void RemoveOrdinalSuffixes(std::string& text)
{
    // The search starts at 1 so that a character always precedes the match. Each suffix is blanked
    // once at most: in AUGUST 1ST the first ST follows a U and is passed over, the second follows
    // a digit and goes.
    for (const char* suffix : {"ST", "ND", "RD", "TH"}) {
        for (auto at = text.find(suffix, 1); at != std::string::npos;
             at = text.find(suffix, at + 1)) {
            if (IsDigit(text[at - 1])) {
                Blank(text, at, 2);
                break;
            }
        }
    }
}

// The first marker of the table found anywhere in the text is blanked; its
// index, or -1.
int RemoveFirstMarker(std::string& text, std::initializer_list<std::string_view> markers)
{
    // The order of the table decides, not the position in the text, so a longer marker must
    // precede its own beginning: BC before BCE would leave a stray E behind.
    int index = 0;
    for (std::string_view marker : markers) {
        const auto at = text.find(marker);
        if (at != std::string::npos) {
            Blank(text, at, marker.size());
            return index;
        }
        ++index;
    }
    return -1;
}

// Blank between every digit and non-digit that meet (31DEC1992).
std::string SeparateDigits(const std::string& text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && IsDigit(text[i]) != IsDigit(text[i - 1]))
            result += ' ';
        result += text[i];
    }
    return result;
}

int MonthOfField(const std::string& field)
{
    // Fields of one or two characters are read as numbers and returned without a range check; only
    // 0 is refused by ReadDate. Longer fields must be the beginning of a month name.
    if (field.size() < 3) {
        int month = 0;
        Read16(field, month);
        return month;
    }
    for (int m = 1; m <= 12; ++m) {
        // The name gets the same code page and upper case as the field before they are compared.
        // The first match wins: JUN finds June, JUL finds July.
        const std::string name = UpperCp1252(Utf8ToCp1252(MonthNameText(m)));
        if (name.size() >= field.size() && name.compare(0, field.size(), field) == 0)
            return m;
    }
    return 0;
}

// What RemoveMarkers found: style is 2 for OS, 1 for NS and 0 when neither was typed.
struct Markers {
    int style = 0;
    bool bc = false;
    bool ad = false;
};

Markers RemoveMarkers(std::string& text)
{
    Markers markers;
    // The order matters: BCE must be gone before CE is looked for, and blanked markers leave
    // trailing blanks that TrimmedLength discounts when the end of the text is examined.
    RemoveOrdinalSuffixes(text);
    const int styleMarker = RemoveFirstMarker(text, {"OS", "O.S.", "NS", "N.S."});
    if (styleMarker >= 0)
        markers.style = styleMarker < 2 ? 2 : 1;
    markers.bc = RemoveFirstMarker(text, {"BCE", "B.C.E.", "BC", "B.C."}) >= 0;
    const std::size_t end = TrimmedLength(text);
    // A lone B directly after the last digit also means BC, as in 44B.
    if (end >= 2 && text[end - 1] == 'B' && IsDigit(text[end - 2])) {
        text[end - 1] = ' ';
        markers.bc = true;
    }
    for (std::string_view marker : {"AD", "A.D.", "CE", "C.E."}) {
        const auto at = text.find(marker);
        // Accepted only at the end of the text, because month names contain these letters too:
        // DECEMBER holds CE.
        if (at != std::string::npos && at + marker.size() == TrimmedLength(text)) {
            Blank(text, at, marker.size());
            markers.ad = true;
            break;
        }
    }
    return markers;
}

bool HasNonDigit(const std::string& field)
{
    for (char c : field)
        if (!IsDigit(c))
            return true;
    return false;
}

// Steps 15 to 17: a date marked for the other calendar is converted; a date
// in the October 1582 gap moves on; anything else must come back as typed.
DateFault SettleCalendar(int& day, int& month, int& year, int& style)
{
    const bool gregorian = IsGregorianDate(year, month, day);
    // True when the typed style contradicts the calendar that is standard for the date, which asks
    // for a conversion.
    const bool other = (!gregorian && style == 1) || (gregorian && style == 2);
    const double jd = JulianDayWithStyle(static_cast<float>(day), month, year, other);
    float resultDay = 0;
    int resultMonth = 0;
    int resultYear = 0;
    DateOfJulianDay(jd, resultDay, resultMonth, resultYear);
    if (resultYear < -32768 || resultYear > 32767)
        return DateFault::Overflow; // the converted year does not fit the 16-bit year
    const int wholeDay = static_cast<int>(std::floor(resultDay));
    // Month and day as one number, so 10 October is 1010 and the gap is the range 1005 to 1014.
    // Taking over the returned day lets such a date pass the comparison below.
    const int monthDay = month * 100 + day;
    if (resultYear == 1582 && monthDay >= 1005 && monthDay < 1015)
        day = wholeDay;
    // This comparison is the validity check for dates that need no conversion; month lengths are
    // not tested anywhere else in the reading.
    if (wholeDay == day && resultMonth == month && resultYear == year)
        return DateFault::None;
    // A converted date is expected to differ from the typed one, so the mismatch is a fault only
    // without conversion.
    if (!other)
        return DateFault::Calendar;
    day = wholeDay;
    month = resultMonth;
    year = resultYear;
    return DateFault::None;
}

DateFault ReadDate(std::string_view typed, int& day, int& month, int& year, int& style,
                   int defaultSecond, int defaultYear)
{
    style = 0;
    std::string text = TrimBlanks(Utf8ToCp1252(typed));
    if (AllDigits(text)) {
        if (!Read16(text, year))
            return DateFault::Overflow;
        // A bare number above 31 cannot be a day and is taken as a year, starting on 1 January. It
        // returns before the century rule, so 85 stays the year 85. Smaller numbers go on as a
        // first field.
        if (year > 31) {
            day = 1;
            month = 1;
            return DateFault::None;
        }
    }
    text = TrimBlanks(UpperCp1252(text));
    // Markers must go before the text is split: O.S. needs its full stops and 21ST needs its digit
    // directly in front.
    const Markers markers = RemoveMarkers(text);
    if (markers.bc && markers.ad)
        return DateFault::BcAndAd;

    text = SeparateDigits(text);
    for (char& c : text)
        if (std::string_view("/.,;:'-").find(c) != std::string_view::npos)
            c = ' ';
    std::vector<std::string> fields = SplitRuns(text);
    if (fields.empty() || fields.size() > 3)
        return DateFault::Format;
    // Missing fields are filled from the right: the second from defaultSecond, the third from
    // defaultYear, where 0 stands for the current year.
    if (fields.size() == 1)
        fields.push_back(std::to_string(defaultSecond));
    if (fields.size() == 2)
        fields.push_back(
            std::to_string(defaultYear != 0 ? defaultYear : CurrentClock().Now().year));

    const bool monthFirst = CurrentRegionalSettings().MonthFirstDates();
    const std::string* dayField = monthFirst ? &fields[1] : &fields[0];
    const std::string* monthField = monthFirst ? &fields[0] : &fields[1];
    // A first number of three digits or more is a year: the ISO order
    // year-month-day (1950-03-21), whatever the regional order.
    if (fields[0].size() >= 3 && !HasNonDigit(fields[0]) && !HasNonDigit(fields[1]) &&
        !HasNonDigit(fields[2])) {
        // After the swap the day is in the first field and the year in the last, where the code
        // below expects it.
        std::swap(fields[0], fields[2]);
        monthField = &fields[1];
        dayField = &fields[0];
    } else if (HasNonDigit(fields[0])) {
        monthField = &fields[0];
        dayField = &fields[1];
    }
    // A name in the second field overrides the choices above, so 31 DEC 1992 reads the same under
    // either regional order.
    if (HasNonDigit(fields[1])) {
        monthField = &fields[1];
        dayField = &fields[0];
    }
    if (!Read16(*dayField, day) || !Read16(fields[2], year))
        return DateFault::Overflow;
    month = MonthOfField(*monthField);
    if (month == 0)
        return DateFault::Format;
    if (year >= 0) {
        if (markers.bc) {
            // Years before year one count through zero: 1 BC becomes 0 and 44 BC becomes -43.
            year = 1 - year;
        } else if (fields[2].size() < 3) {
            // A year typed with one or two digits falls in the hundred years starting at the
            // pivot. With a pivot of 1930, 85 gives 19 * 100 + 85 = 1985, while 25 is below 30 and
            // gives 20 * 100 + 25 = 2025. Typing 0085 avoids this.
            const int pivot = CurrentValueTextOptions().defaultCentury;
            year += (pivot / 100 + (year < pivot % 100 ? 1 : 0)) * 100;
        }
    }
    style = markers.style;
    return SettleCalendar(day, month, year, style);
}

std::string DateExample()
{
    return CurrentRegionalSettings().MonthFirstDates() ? "Dec 31 1992  or  12/31/2009"
                                                       : "31 Dec 1992  or  31/12/2009";
}

void ShowDateFault(DateFault fault, bool showMessages)
{
    const std::string notRecognised = "The format of the date is not recognised.";
    const std::string reenter = std::string(MessageLineBreak) +
                                "Please re-enter a valid date e.g." + MessageLineBreak +
                                DateExample();
    // Handled before showMessages is looked at, so this message appears in every case.
    if (fault == DateFault::Overflow) {
        ShowMessage(notRecognised + reenter, msg::Exclamation | msg::OKOnly, "Date Error");
        return;
    }
    if (!showMessages)
        return;
    std::string text;
    if (fault == DateFault::Format)
        text = notRecognised + reenter;
    else if (fault == DateFault::BcAndAd)
        text = notRecognised + MessageLineBreak +
               "Specify BC for years prior to year one, and AD (or nothing) for years one and "
               "after.";
    else
        text = "This date is not a valid calendar date." + reenter;
    ShowMessage(text, ErrorStyle, "Error in Date");
}

void ShowTimeFault(const std::string& lines, bool showMessages)
{
    if (showMessages)
        ShowMessage(std::string("The format of the time is not recognised.") + MessageLineBreak +
                        lines,
                    ErrorStyle, "Error in Time");
}

} // namespace

void ParseDate(std::string_view text, int& day, int& month, int& year, VbBool& error, int& style,
               bool showMessages, int defaultSecond, int defaultYear)
{
    error = VbFalse;
    // After a fault the outputs may hold parts that were already read, so a caller must test error
    // before using them.
    const DateFault fault = ReadDate(text, day, month, year, style, defaultSecond, defaultYear);
    if (fault != DateFault::None) {
        error = VbTrue;
        ShowDateFault(fault, showMessages);
    }
}

// Takes out the AM or PM mark, then reads up to three runs of digits as hour, minute and second. A
// part out of range sets error and stays 0 while reading goes on, so one text can raise several
// messages; a run that is not a number ends it. A text without runs gives 0:00:00 and no error.
void ParseClockTime(std::string_view typed, int& hour, int& minute, int& second, VbBool& error,
                    bool showMessages)
{
    error = VbFalse;
    hour = minute = second = 0;
    std::string text = TrimBlanks(UpperCp1252(Utf8ToCp1252(typed)));
    // The words must be replaced before the marks are searched, since the A in MIDDAY would count
    // as AM.
    if (text == "NOON" || text == "MIDDAY")
        text = "12 PM";
    else if (text == "MIDNIGHT")
        text = "0 AM";

    const auto fault = [&](const std::string& lines) {
        error = VbTrue;
        ShowTimeFault(lines, showMessages);
    };
    // The pair is tried before the single letter; otherwise the M would remain and fail as a run
    // that is not a number.
    const auto takeMark = [&text](std::string_view pair, char letter) {
        if (const auto at = text.find(pair); at != std::string::npos) {
            Blank(text, at, 2);
            return true;
        }
        if (const auto at = text.find(letter); at != std::string::npos) {
            Blank(text, at, 1);
            return true;
        }
        return false;
    };
    const bool morning = takeMark("AM", 'A');
    const bool afternoon = takeMark("PM", 'P');
    if (morning && afternoon)
        fault(std::string("Specify AM for morning, PM for afternoon, or neither for the 24 hour "
                          "clock.") +
              MessageLineBreak + "Please use a valid format e.g. 11:59:59 AM");

    for (char& c : text)
        if (std::string_view("./,;:'-").find(c) != std::string_view::npos)
            c = ' ';
    const auto runs = SplitRuns(text);
    for (std::size_t k = 0; k < runs.size(); ++k) {
        if (!AllDigits(runs[k])) {
            fault("Please use numbers separated by colons e.g. 11:45 PM");
            return;
        }
        const long long value = LeadingInteger(runs[k]);
        if (k == 0) {
            if (morning) {
                if (value > 12)
                    fault(std::string("Hours must be in the range 0 to 12 if AM is specified.") +
                          MessageLineBreak + "Please use a valid format e.g. 11:59:59 AM");
                else
                    hour = static_cast<int>(value % 12);
            } else if (afternoon) {
                if (value > 12)
                    fault(std::string("Hours must be in the range 0 to 12 if PM is specified.") +
                          MessageLineBreak + "Please use a valid format e.g. 11:59:59 PM");
                else
                    hour = value == 12 ? 12 : static_cast<int>((value + 12) % 24);
            } else if (value >= 24) {
                fault(std::string("Hours must be in the range 0 to 23.") + MessageLineBreak +
                      "Please use a valid format e.g. 23:59:59");
            } else {
                hour = static_cast<int>(value);
            }
        } else if (k == 1 || k == 2) {
            const bool minutes = k == 1;
            if (value >= 60)
                fault(std::string(minutes ? "Minutes" : "Seconds") +
                      " must be in the range 0 to 59." + MessageLineBreak +
                      "Please use a valid format e.g. 11:59:59 PM");
            else
                (minutes ? minute : second) = static_cast<int>(value);
        } else {
            fault("Please use a valid format e.g. 10:45 PM");
        }
    }
}

namespace {

// Days of a month in the calendar that is standard for it: February has 29
// in Julian leap years (every fourth) and in Gregorian ones (not the
// centuries, except every fourth).
int DaysInMonth(int month, int year)
{
    // The month must be 1 to 12, because it is used directly as an index.
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2)
        return days[static_cast<std::size_t>(month - 1)];
    // The calendar is settled by 28 February of the year itself: 1500 is a leap year by the Julian
    // rule, 1900 is not by the Gregorian one.
    const bool leap = IsGregorianDate(year, 2, 28)
                          ? (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))
                          : ((year % 4) + 4) % 4 == 0;
    return leap ? 29 : 28;
}

void SelectField(TextBoxState& box, int position)
{
    // Positions count characters: the text in Windows-1252 has one byte each.
    const std::string text = Utf8ToCp1252(box.text);
    const auto first = text.find(' ');
    const auto last = text.rfind(' ');
    const int size = static_cast<int>(text.size());
    // A text without blanks counts as one field: position 0 selects all of it, the others an empty
    // range at the end.
    const int firstBlank = first == std::string::npos ? size : static_cast<int>(first);
    const int lastBlank = last == std::string::npos ? size : static_cast<int>(last);
    box.hasFocus = true;
    if (position == 0) {
        box.selStart = 0;
        box.selLength = firstBlank;
    } else if (position == 1) {
        // In "31 Dec 1992" the blanks are at 2 and 6, so the middle field starts at 3 with length
        // 6 - 3 = 3. The limits keep the range inside a text with fewer fields.
        box.selStart = std::min(firstBlank + 1, size);
        box.selLength = std::max(lastBlank - box.selStart, 0);
    } else {
        box.selStart = std::min(lastBlank + 1, size);
        box.selLength = size - box.selStart;
    }
}

} // namespace

// Moves the field at position (0, 1 or 2) by count, writes the date back and selects the same
// field again. When the text cannot be read, only the selection and focus change.
void StepDateField(TextBoxState& dateBox, TextBoxState& chartNameBox, int position, int count,
                   const std::function<std::string(const std::string& name,
                                                   const std::string& dateText)>& nameFollowingDate)
{
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    ParseDate(dateBox.text, day, month, year, error, style, true, 1, 0);
    if (error != VbFalse) {
        SelectField(dateBox, position);
        return;
    }
    const bool monthFirst = CurrentRegionalSettings().MonthFirstDates();
    if (position == 2) {
        year += count;
    } else if ((position == 0) != monthFirst) {
        float newDay = 0;
        // Going through the Julian day carries a step over the ends of months and years. The added
        // 0.1 keeps a small rounding error from dropping the result to the previous day.
        DateOfJulianDay(JulianDayOfDate(day, month, year) + count + 0.1, newDay, month, year);
        day = static_cast<int>(std::floor(newDay));
    } else {
        month += count;
        // A step of one past December lands in January of the next year, and one before January in
        // December of the year before.
        if (month > 12) {
            month = 1;
            ++year;
        } else if (month <= 0) {
            month = 12;
            --year;
        }
    }
    // The typed day may not exist in the new month or year: 31 March stepped back a month becomes
    // 28 or 29 February.
    day = std::min(day, DaysInMonth(month, year));

    dateBox.text = FormatDateText(day, month, year, style);
    LastEntryMonth = month;
    LastEntryYear = year;
    // The callback is optional; without one the name box stays untouched. It receives the new date
    // text, so it must run after that is written.
    if (nameFollowingDate)
        chartNameBox.text = nameFollowingDate(TrimBlanks(chartNameBox.text), dateBox.text);
    // The text was rebuilt and its fields may have new lengths, so the selection is worked out
    // afresh.
    SelectField(dateBox, position);
}

ZN_PROGRAM_STATE_RESET(kResetCore + 17, DateEntryState, ResetDateEntryState);

} // namespace zn
