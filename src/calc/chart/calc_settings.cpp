/*
 * Copies the calculation options out of the global program settings into one plain value, so that
 * a setting changed later cannot reach a calculation already working with its copy.
 */
#include "calc/chart/calc_settings.h"

#include "core/settings/program_settings.h"

namespace zn {

CalcSettings CalcOptions()
{
    const ProgramSettingsData& s = ProgramSettings;
    CalcSettings c;
    c.trueNode = s.TrueNode;
    c.parallax = s.Parallax;
    c.geocentric = s.Geocentric;
    c.dayPartOnly = s.DayPartOnly;
    c.mcAlwaysAbove = s.MCAlwaysAbove;
    c.useTrueObliquity = s.UseTrueObliquity;
    c.trueBlackMoon = s.TrueBlackMoon;
    // Copied unchecked: a stored 0 or 3 stays so here, and EffectiveVulcanCalc turns it into 1.
    c.vulcanCalc = s.VulcanCalc;
    c.userSVP = s.UserSVP;
    c.ayanamsa = s.Ayanamsa;
    c.houseSystem = s.HouseSystem;
    c.houseSystemSid = s.HouseSystemSid;
    c.coords = s.Coords;
    c.autoSave = s.AutoSave;
    c.radecMPMethod = s.RADecMPMethod;
    c.alwaysShowAsc = s.AlwaysShowAsc;
    c.alwaysShowMC = s.AlwaysShowMC;
    return c;
}

int EffectiveVulcanCalc(const CalcSettings& settings)
{
    return settings.vulcanCalc == 2 ? 2 : 1;
}

} // namespace zn
