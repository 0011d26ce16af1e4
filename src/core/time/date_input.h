// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/basic/vb.h"

#include <functional>
#include <string>
#include <string_view>

namespace zn {

// Dates and clock times typed by the user. Years are astronomical (1 BC is
// year 0). Calendar style codes: 0 no marker, 1 New Style (Gregorian), 2 Old
// Style (Julian). The day-month order follows the regional settings.

// Month and year of the date field last entered or stepped; entry dialogs
// pass them to ParseDate as the defaults of missing fields.
extern int LastEntryMonth;
extern int LastEntryYear;
void ResetDateEntryState();

// Reads a typed date: day, month and year in the regional order or with a
// month name (three letters or more) anywhere, any of / . , ; : ' - or blanks
// between, ordinal suffixes (31st), one- and two-digit years completed by the
// "DefCentury" pivot, BC/BCE/B.C./trailing B and AD/CE markers, OS/NS markers
// (a date marked for the other calendar is converted to the standard one and
// keeps its style code), a year alone above 31 (1 January). A date in the ten
// days dropped in October 1582 moves on by ten days. Missing fields take
// defaultSecond (the second field) and defaultYear (0: the current year).
// On success the date, the style and flag 0; a refused text sets the flag to
// -1 and, with showMessages, shows why ("Error in Date"). A number too large
// for the program's 16-bit fields always shows "Date Error".
void ParseDate(std::string_view text, int& day, int& month, int& year, VbBool& error, int& style,
               bool showMessages, int defaultSecond, int defaultYear);

// Reads a typed clock time: hours, minutes and seconds separated by any of
// . / , ; : ' - or blanks, on the 24-hour clock or with AM/PM (or A/P), NOON,
// MIDDAY and MIDNIGHT. An empty text is 0:00:00. Each fault sets the flag to
// -1 and, with showMessages, shows its own message ("Error in Time").
void ParseClockTime(std::string_view text, int& hour, int& minute, int& second, VbBool& error,
                    bool showMessages);

// What a dialog's text box holds: its text, the selection (0-based character
// start and length) and whether it has the focus.
struct TextBoxState {
    std::string text;
    int selStart = 0;
    int selLength = 0;
    bool hasFocus = false;
};

// The up and down buttons beside a date box: moves the day, month or year of
// the typed date (field position 0, 1 or 2 of the shown date; count signed),
// limits the day to the length of the new month, writes the date back in the
// standard form with its style, lets the chart name follow the date through
// `nameFollowingDate` (name, new date text), and focuses the date box with the
// stepped field selected. A refused date keeps its text and gets the focus.
void StepDateField(
    TextBoxState& dateBox, TextBoxState& chartNameBox, int position, int count,
    const std::function<std::string(const std::string& name, const std::string& dateText)>&
        nameFollowingDate);

} // namespace zn
