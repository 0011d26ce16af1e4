#pragma once

#include <cstdint>

namespace zn {

// The options that chart calculation reads, as one snapshot taken from the
// program settings (core/program_settings.h, where their keys, defaults and
// ranges are declared). A calculation takes the snapshot when it begins.
struct CalcSettings {
    bool trueNode = true;          // "TrueNode": point 20 is the true node
    bool parallax = false;         // "Parallax": topocentric Moon
    bool geocentric = false;       // "Geocentric": geocentric chart latitude
    bool dayPartOnly = false;      // "DayPartOnly": day formula by night too
    bool mcAlwaysAbove = true;     // "MCAlwaysAbove": polar MC above the horizon
    bool useTrueObliquity = false; // "UseTrueObliquity"
    bool trueBlackMoon = false;    // "TrueBlackMoon": osculating apogee
    int vulcanCalc = 1;            // "VulcanCalc": 2 near Mercury, anything else 1
    double userSVP = 0.0;          // "UserSVP": SVP of the user zodiac (code 10)
    int ayanamsa = 1;              // "Ayanamsa": default zodiac 1..17
    int houseSystem = 5;           // "HouseSystem": code 1..32
    int houseSystemSid = 26;       // "HouseSystemSid": code 1..32
    int coords = 1;                // "Coords": 1 geocentric, 2 heliocentric
    bool autoSave = false;         // "AutoSave"
    int radecMPMethod = 0;         // "RADecMPMethod" 0..3
    bool alwaysShowAsc = false;    // "AlwaysShowAsc"
    bool alwaysShowMC = false;     // "AlwaysShowMC"
};

// The snapshot of the program settings as they stand now.
CalcSettings CalcOptions();

// The VulcanCalc value as calculations use it: 2 stays 2, anything else is 1.
int EffectiveVulcanCalc(const CalcSettings& settings);

} // namespace zn
