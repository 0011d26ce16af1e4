#pragma once

#include <array>
#include <string>

namespace zn {

// The vocabulary and the glyph set's marks that the value-text routines
// (zodiac positions, angles, latitudes, longitudes, dates, times, zones) read
// besides their arguments and the program settings. The routines read the
// current snapshot at every call and cache nothing, so a change shows in the
// next text produced. Start-up fills it from the string table and the glyph
// set (English and the standard marks until then); tests set it with
// ScopedValueTextSettings.
struct ValueTextSettings {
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
};

const ValueTextSettings& CurrentValueTextSettings();
void SetValueTextSettings(ValueTextSettings settings);
// Back to the defaults above.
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
