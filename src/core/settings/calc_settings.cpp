// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/settings/calc_settings.h"

#include "core/settings/program_settings.h"

namespace zn {

// Copies the calculation options out of the program settings by value, so a setting changed later
// does not reach a calculation that already holds its copy. CalcOptions does this for the live
// settings, CalcSettingsOf for whichever settings it is given. The copy corrects no values, so
// code that uses vulcanCalc has to pass it through EffectiveVulcanCalc.
CalcSettings CalcSettingsOf(const ProgramSettingsData& s)
{
    // A field added to CalcSettings needs its own line here, or it keeps its default whatever the
    // user has set.
    CalcSettings c;
    c.trueNode = s.TrueNode;
    c.parallax = s.Parallax;
    c.geocentric = s.Geocentric;
    c.dayPartOnly = s.DayPartOnly;
    c.mcAlwaysAbove = s.MCAlwaysAbove;
    c.useTrueObliquity = s.UseTrueObliquity;
    c.trueBlackMoon = s.TrueBlackMoon;
    c.vulcanCalc = s.VulcanCalc;
    c.userSVP = s.UserSVP;
    c.ayanamsa = s.Ayanamsa;
    c.sidAyanamsa = s.SidAyanamsa;
    c.houseSystem = s.HouseSystem;
    c.houseSystemSid = s.HouseSystemSid;
    c.coords = s.Coords;
    c.autoSave = s.AutoSave;
    c.radecMPMethod = s.RADecMPMethod;
    c.alwaysShowAsc = s.AlwaysShowAsc;
    c.alwaysShowMC = s.AlwaysShowMC;
    c.relocateLatOnly = s.RelocateLatOnly;
    c.progDay = s.ProgDay;
    c.userProgRate = s.UserProgRate;
    c.progAngles = s.ProgAngles;
    c.baseMPHouse = s.BaseMPHouse;
    c.place = s.Place;
    c.country = s.Country;
    c.defaultLatitude = s.DefaultLatitude;
    c.defaultLongitude = s.DefaultLongitude;
    c.defaultZoneHours = s.DefaultZoneHours;
    c.defaultZoneAbbrev = s.DefaultZoneAbbrev;
    return c;
}

CalcSettings CalcOptions()
{
    return CalcSettingsOf(ProgramSettings);
}

int EffectiveVulcanCalc(const CalcSettings& settings)
{
    return settings.vulcanCalc == 2 ? 2 : 1;
}

} // namespace zn
