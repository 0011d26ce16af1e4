// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/prefs_fields.h"

#include <array>

namespace zn {

namespace {

// Tab by tab, in the order of the tabs.
const std::array<PrefsSwitchField, 17> kPrefsSwitches{{
    {"chkGeoLat", [](PrefsModel& m) -> bool& { return m.calc.geoLat; }},
    {"chkParallax", [](PrefsModel& m) -> bool& { return m.calc.parallax; }},
    {"chkRelocate", [](PrefsModel& m) -> bool& { return m.progs.relocate; }},
    {"chkVedicWarn", [](PrefsModel& m) -> bool& { return m.zodiac.vedicWarn; }},
    {"chkShowAsc", [](PrefsModel& m) -> bool& { return m.houses.showAsc; }},
    {"chkShowMC", [](PrefsModel& m) -> bool& { return m.houses.showMC; }},
    {"chkTeacher", [](PrefsModel& m) -> bool& { return m.misc.teacher; }},
    {"chkRounding", [](PrefsModel& m) -> bool& { return m.misc.rounding; }},
    {"chkSound", [](PrefsModel& m) -> bool& { return m.misc.sound; }},
    {"chkMPTreeSign", [](PrefsModel& m) -> bool& { return m.misc.treeSign; }},
    {"chkMPTreeOwn", [](PrefsModel& m) -> bool& { return m.misc.treeOwn; }},
    {"chkCalendarOverride", [](PrefsModel& m) -> bool& { return m.dates.showOverride; }},
    {"chkRTF", [](PrefsModel& m) -> bool& { return m.misc.rtf; }},
    {"chkTZLookup", [](PrefsModel& m) -> bool& { return m.places.tzLookup; }},
    {"chkAutoChartSave", [](PrefsModel& m) -> bool& { return m.misc.autoSave; }},
    {"chkStationWheel", [](PrefsModel& m) -> bool& { return m.stations.wheel; }},
    {"chkCompliments", [](PrefsModel& m) -> bool& { return m.misc.hideCompliments; }},
}};

// Radio groups, read and written through the int reference a row's function returns. The number
// after a row's function is its fallback; a row without one uses 0, while optMCPolar and
// optChtPrompt use 1. Keep the array size equal to the number of rows: one row too many does not
// compile, but a size left too large adds a row with a null name and a null function.
const std::array<PrefsChoiceField, 18> kPrefsChoices{{
    {"optNode", [](PrefsModel& m) -> int& { return m.calc.node; }},
    {"optBlackMoon", [](PrefsModel& m) -> int& { return m.calc.blackMoon; }},
    {"optPOF", [](PrefsModel& m) -> int& { return m.calc.pof; }},
    {"optVulcan", [](PrefsModel& m) -> int& { return m.calc.vulcan; }},
    // Nothing checked reads as "above the horizon", the program's default.
    {"optMCPolar", [](PrefsModel& m) -> int& { return m.calc.mcPolar; }, 1},
    {"optRayWeight", [](PrefsModel& m) -> int& { return m.calc.rayWeight; }},
    {"optVoC", [](PrefsModel& m) -> int& { return m.calc.voc; }},
    {"optProgDayType", [](PrefsModel& m) -> int& { return m.progs.dayType; }},
    {"optZodiac", [](PrefsModel& m) -> int& { return m.zodiac.application; }},
    {"optHouses", [](PrefsModel& m) -> int& { return m.houses.application; }},
    {"OptBaseMPHouse", [](PrefsModel& m) -> int& { return m.houses.baseMP; }},
    {"EmailPref", [](PrefsModel& m) -> int& { return m.misc.email; }},
    {"optNowPrecision", [](PrefsModel& m) -> int& { return m.misc.nowPrecision; }},
    {"optParanDisplay", [](PrefsModel& m) -> int& { return m.misc.paran; }},
    {"optWP", [](PrefsModel& m) -> int& { return m.misc.wp; }},
    {"optChtPrompt", [](PrefsModel& m) -> int& { return m.misc.conversion; }, 1},
    {"optStations", [](PrefsModel& m) -> int& { return m.stations.method; }},
    {"optEclipse", [](PrefsModel& m) -> int& { return m.stations.eclipse; }},
}};

} // namespace

// The span views the constant array, which lives as long as the program, so callers may keep it
// without copying.
std::span<const PrefsSwitchField> PrefsSwitchFields()
{
    // A row's function gives a reference into the model it is passed, so one row serves both
    // directions: read it to fill the check box, assign to it to take the box's state back.
    return kPrefsSwitches;
}

// Pairs group names with model values in the same way, but a caller must also handle a group with
// nothing checked by storing the row's fallback.
std::span<const PrefsChoiceField> PrefsChoiceFields()
{
    // The array converts to a span of its 18 rows, so the length follows the declared size.
    return kPrefsChoices;
}

} // namespace zn
