// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zn {

// The glyph set's marks that the value-text routines (zodiac positions,
// angles, latitudes, longitudes, dates, times, zones) write and recognise:
// degree (the character 176), minute and second, and the glyph text of each
// sign. The routines read the current marks at every call and cache nothing,
// so a change shows in the next text produced. The glyph set installs its own
// marks at start-up; until then these standard ones hold. Tests set them with
// ScopedValueTextSettings.
struct ValueTextSettings {
    std::string degreeMark = "\u00B0";
    std::string minuteMark = "'";
    std::string secondMark = "''";
    std::array<std::string, 12> signGlyphs{"\u2648", "\u2649", "\u264A", "\u264B",
                                           "\u264C", "\u264D", "\u264E", "\u264F",
                                           "\u2650", "\u2651", "\u2652", "\u2653"};
};

const ValueTextSettings& CurrentValueTextSettings();
void SetValueTextSettings(ValueTextSettings settings);
// Back to the standard marks above.
void ResetValueTextSettings();

// Sets the marks for the lifetime of the object and restores the previous
// ones afterwards (tests).
class ScopedValueTextSettings {
  public:
    explicit ScopedValueTextSettings(ValueTextSettings settings);
    ~ScopedValueTextSettings();
    ScopedValueTextSettings(const ScopedValueTextSettings&) = delete;
    ScopedValueTextSettings& operator=(const ScopedValueTextSettings&) = delete;

  private:
    ValueTextSettings previous_;
};

// What the value texts take from the program settings: the settings hand in
// a new snapshot whenever they are loaded or reset, and the texts read the
// current one at every call. A fresh process has applied no settings yet:
// everything is off and zero until then, as the settings themselves are.
struct ValueTextOptions {
    bool rounding = false;               // "Rounding": zodiac texts round to the minute or second
    std::int16_t defaultCentury = 0;     // "DefCentury": two-digit years pivot on it (1934)
    double defaultZoneHours = 0;         // the default place's zone, hours west positive
    bool calendarUseDefault = false;     // "CalendarStyle" "UseDefault": no OS/NS marks
    std::int16_t calendarYearRange0 = 0; // years from .. to that show the OS/NS mark
    std::int16_t calendarYearRange1 = 0;
    bool calendarShowOverride = false; // "ShowOverride": an explicit style converts the date
};

const ValueTextOptions& CurrentValueTextOptions();
void SetValueTextOptions(ValueTextOptions options);

// The sign and month names of the vocabulary, as it built them (indexes 1..12,
// blank-padded as in its tables; element 0 unused). The vocabulary hands them
// in when it builds or clears its tables.
struct ValueTextNames {
    std::array<std::string, 13> signAbbreviations, signNames;
    std::array<std::string, 13> monthLongNames, monthShortNames;
};

void SetValueTextNames(ValueTextNames names);

// Names from the start-up vocabulary tables, trailing blanks removed: sign
// abbreviation ("Ar") and name ("Aries") of signs 1..12, month name
// ("January") and abbreviation ("Jan") of months 1..12. Before the tables are
// built (or where an entry is empty) the English names of the string table
// stand in, so texts never lose their sign or month.
std::string SignAbbreviationText(int sign);
std::string SignNameText(int sign);
std::string MonthNameText(int month);
std::string MonthAbbreviationText(int month);

} // namespace zn
