// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// The options that chart calculation reads, as one snapshot taken from the
// program settings (core/settings/program_settings.h, where their keys,
// defaults and ranges are declared). The command that starts a calculation
// takes the snapshot once and hands it down; nothing in the calculation reads
// the program settings itself.
struct CalcSettings {
    bool trueNode = true;              // "TrueNode": point 20 is the true node
    bool parallax = false;             // "Parallax": topocentric Moon
    bool geocentric = false;           // "Geocentric": geocentric chart latitude
    bool dayPartOnly = false;          // "DayPartOnly": day formula by night too
    bool mcAlwaysAbove = true;         // "MCAlwaysAbove": polar MC above the horizon
    bool useTrueObliquity = false;     // "UseTrueObliquity"
    bool trueBlackMoon = false;        // "TrueBlackMoon": osculating apogee
    int vulcanCalc = 1;                // "VulcanCalc": 2 near Mercury, anything else 1
    double userSVP = 0.0;              // "UserSVP": SVP of the user zodiac (code 10)
    int ayanamsa = 1;                  // "Ayanamsa": default zodiac 1..17
    int sidAyanamsa = 3;               // "SidAyanamsa": the default sidereal zodiac
    int houseSystem = 5;               // "HouseSystem": code 1..32
    int houseSystemSid = 26;           // "HouseSystemSid": code 1..32
    int coords = 1;                    // "Coords": 1 geocentric, 2 heliocentric
    bool autoSave = false;             // "AutoSave"
    int radecMPMethod = 0;             // "RADecMPMethod" 0..3
    bool alwaysShowAsc = false;        // "AlwaysShowAsc"
    bool alwaysShowMC = false;         // "AlwaysShowMC"
    bool relocateLatOnly = false;      // "RelocateLatOnly": progress the base RAMC alone
    int progDay = 0;                   // "ProgDay": 0 standard, 1 "Bija"
    double userProgRate = 0.002737909; // "UserProgRate": ratio per day
    int progAngles = 1;                // "ProgAngles": method of progressed angles 1..5
    int baseMPHouse = 10;              // "BaseMPHouse" as stored
    // The place and zone a new chart record starts with.
    std::string place, country;    // "Place", "Country": 20 characters, blank-padded
    float defaultLatitude = 0;     // "DefaultLatitude": degrees north positive
    float defaultLongitude = 0;    // "DefaultLongitude": degrees west positive
    double defaultZoneHours = 0;   // "DefaultZoneHours": west positive
    std::string defaultZoneAbbrev; // "DefaultZoneAbbrev": 5 characters
};

struct ProgramSettingsData;

// The snapshot of the given settings.
CalcSettings CalcSettingsOf(const ProgramSettingsData& settings);
// The snapshot of the program settings as they stand now. Only the commands
// that start a calculation (in ui) and tests call it.
CalcSettings CalcOptions();

// The VulcanCalc value as calculations use it: 2 stays 2, anything else is 1.
int EffectiveVulcanCalc(const CalcSettings& settings);

} // namespace zn
