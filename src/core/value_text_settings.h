#pragma once

#include <array>
#include <string>
#include <vector>

namespace zn {

// One entry of the standard time-zone list as the zone parser reads it: the
// mnemonic (upper case, may be blank-padded) and its offset text ("-10:30").
struct ZoneMnemonic {
    std::string mnemonic;
    std::string offset;
};

// Everything the value-text routines (zodiac positions, angles, latitudes,
// longitudes, dates, times, zones) read besides their arguments: display and
// calendar settings, the vocabulary tables, the glyph set's marks and the
// standard zone list. The routines read the current snapshot at every call
// and cache nothing, so a change shows in the next text produced. Start-up
// fills it from the loaded settings, string table and glyph set; tests set it
// with ScopedValueTextSettings.
struct ValueTextSettings {
    // Display rounding of positions: false truncates, true rounds to the
    // minute or second shown ("Rounding").
    bool rounding = false;

    // Pivot year of one- and two-digit years, 1..9999 ("DefCentury"; the
    // default is the current year minus 92).
    int defCentury = 1934;

    // Calendar marks of dates (section "CalendarStyle"): no marks at all;
    // years in which every date carries its mark; dates with a style code
    // shown in that code's calendar.
    bool calendarUseDefault = false;
    int calendarYearRange0 = 1500;
    int calendarYearRange1 = 1900;
    bool calendarShowOverride = true;

    // Hours of the default zone ("TimeZone", default "ACST -9:30").
    float defaultZoneHours = -9.5f;

    // Vocabulary tables, entries for signs 1..12 and months 1..12 at 0..11.
    std::array<std::string, 12> signAbbreviations{"Ar", "Ta", "Ge", "Cn", "Le", "Vi",
                                                  "Li", "Sc", "Sg", "Cp", "Aq", "Pi"};
    std::array<std::string, 12> signNames{"Aries",       "Taurus",    "Gemini",   "Cancer",
                                          "Leo",         "Virgo",     "Libra",    "Scorpio",
                                          "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
    std::array<std::string, 12> monthNames{"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
    std::array<std::string, 12> monthAbbreviations{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    // Marks of the glyph set: degree (the character 176), minute and second,
    // and the glyph text of each sign.
    std::string degreeMark = "\u00B0";
    std::string minuteMark = "'";
    std::string secondMark = "''";
    std::array<std::string, 12> signGlyphs{"\u2648", "\u2649", "\u264A", "\u264B",
                                           "\u264C", "\u264D", "\u264E", "\u264F",
                                           "\u2650", "\u2651", "\u2652", "\u2653"};

    // The standard zone list, in list order.
    std::vector<ZoneMnemonic> zoneList;
};

const ValueTextSettings& CurrentValueTextSettings();
void SetValueTextSettings(ValueTextSettings settings);
// Back to the defaults above, with the pivot year taken from the clock.
void ResetValueTextSettings();

// Sets the snapshot for the lifetime of the object and restores the previous
// one afterwards (tests).
class ScopedValueTextSettings {
  public:
    explicit ScopedValueTextSettings(ValueTextSettings settings);
    ~ScopedValueTextSettings();
    ScopedValueTextSettings(const ScopedValueTextSettings&) = delete;
    ScopedValueTextSettings& operator=(const ScopedValueTextSettings&) = delete;

  private:
    ValueTextSettings previous_;
};

} // namespace zn
