// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/prefs_boxes.h"

namespace zn {

namespace {

using K = PrefsBoxKind;

const std::vector<PrefsBoxRow> kCalculationBoxes = {
    {"Lunar Node", K::Options, "optNode", {}, {}, {"&True Node", "&Mean Node"}, 0, 0},
    {"Black Moon", K::Options, "optBlackMoon", {}, {}, {"T&rue Apogee", "Mea&n Apogee"}, 0, 1},
    {"Part of Fortune Type",
     K::Options,
     "optPOF",
     {},
     {},
     {"&Different Day/Night", "&Fixed Formula"},
     0,
     2},
    {"Optional Correction Factors",
     K::Switches,
     "",
     {},
     {"chkGeoLat", "chkParallax"},
     {"Apply &Geocentric Correction to Latitude", "Apply &Parallax Correction to Moon"},
     1,
     0,
     1,
     2},
    {"Vulcan Calc", K::Options, "optVulcan", {}, {}, {"L.H.&Weston", "D.&Baker"}, 1, 2},
    {"MC in Polar Regions",
     K::Options,
     "optMCPolar",
     {},
     {},
     {"Always towards &equator", "Always above &horizon"},
     2,
     0},
    {"Ray Weightings", K::Options, "optRayWeight", {}, {}, {"E&qual", "D.B&aker"}, 2, 1},
    {"Void of Course", K::Options, "optVoC", {}, {}, {"M&odern", "Trad&itional", "&Lilly"}, 2, 2},
};

// Below the two house lists.
const std::vector<PrefsBoxRow> kHouseBoxes = {
    {"House System Application",
     K::Options,
     "optHouses",
     {},
     {},
     {"Use this house system only when casting new charts",
      "Use this house system for both new and opened charts"},
     1,
     0,
     1,
     2},
    {"Composite Chart Houses",
     K::Options,
     "OptBaseMPHouse",
     {0, 1, 10},
     {},
     {"Auto Anchor", "Anchor on 1st House", "Anchor on 10th House"},
     2,
     0},
    {"Asc/MC Display Option",
     K::Switches,
     "",
     {},
     {"chkShowAsc", "chkShowMC"},
     {"Show Asc even when 1st house cusp", "Show MC even when 10th house cusp"},
     2,
     1,
     1,
     1,
     true},
};

const std::vector<PrefsBoxRow> kMiscBoxes = {
    {"Email Preferences", K::Options, "EmailPref", {}, {}, {"MAPI", "Mailto"}, 0, 0},
    {"Teacher Settings", K::Switches, "", {}, {"chkTeacher"}, {"I am an astrology teacher"}, 0, 1},
    {" Now Button Precision ",
     K::Options,
     "optNowPrecision",
     {},
     {},
     {"Minute", "Minute && Second"},
     1,
     0},
    {"Parans: Rise/Set/Culm/A-Culm",
     K::Options,
     "optParanDisplay",
     {},
     {},
     {"Display as Local Clock Times", "Display as LST Angles", "Display as LST Times"},
     1,
     1},
    {"Angle Rounding",
     K::Switches,
     "",
     {},
     {"chkRounding"},
     {"Round angles instead of truncating"},
     2,
     0},
    {"Sound for Events", K::Switches, "", {}, {"chkSound"}, {"Use Sounds"}, 2, 1},
    {"Midpoint Trees",
     K::Switches,
     "",
     {},
     {"chkMPTreeSign", "chkMPTreeOwn"},
     {"When sorting trees, take into account the sign of the orb",
      "Allow trees to contain midpoints which include the root planet"},
     3,
     0,
     1,
     2},
};

const std::vector<PrefsBoxRow> kProgBoxes = {
    {"Progression Day Type",
     K::Options,
     "optProgDayType",
     {},
     {},
     {"&Standard (Q2)", "&Bija (Q1)"},
     0,
     0},
    // Below the rates.
    {"Prog/Dirn Relocation",
     K::Switches,
     "",
     {},
     {"chkRelocate"},
     {"When relocating chart, use new latitude only (leave longitude unchanged)."},
     3,
     0,
     1,
     2},
};

const std::vector<PrefsBoxRow> kZodiacBoxes = {
    {"Default Zodiac",
     K::Options,
     "optZodType",
     {},
     {},
     {"Tropical", "Sidereal (Vedic)", "Draconic"},
     0,
     0},
    // Beside and below the ayanamsa box.
    {"Zodiac Application",
     K::Options,
     "optZodiac",
     {},
     {},
     {"Use default zodiac only when casting new charts",
      "Use default zodiac for both new and opened charts"},
     2,
     0,
     1,
     2},
    {"Zodiac Related Options",
     K::Switches,
     "",
     {},
     {"chkVedicWarn"},
     {"Warn when using vedic methods on tropical chart"},
     1,
     0},
};

// In a column below the e-mail options.
const std::vector<PrefsBoxRow> kChartBoxes = {
    {"Auto Chart Save",
     K::Switches,
     "",
     {},
     {"chkAutoChartSave"},
     {"Save each new chart to current default chart file automatically?"}},
    {"Chart Conversion to Current Format",
     K::Options,
     "optChtPrompt",
     {},
     {},
     {"Always automatically convert older charts",
      "Prompt me whether or not to convert each older chart file",
      "Never convert - keep existing older chart formats"}},
};

// Below the condition, which the tab lays out itself.
const std::vector<PrefsBoxRow> kStationBoxes = {
    {"Wheel Display", K::Switches, "", {}, {"chkStationWheel"}, {"Show stations with \"S\""}},
};

const std::vector<PrefsBoxRow> kEclipseBoxes = {
    {"Eclipse Times",
     K::Options,
     "optEclipse",
     {},
     {},
     {"Use exact lunar phase", "Use maximum eclipse time"}},
};

} // namespace

std::span<const PrefsBoxRow> PrefsBoxesOfTab(int position)
{
    switch (position) {
    case 0:
        return kCalculationBoxes;
    case 1:
        return kProgBoxes;
    case 2:
        return kZodiacBoxes;
    case 3:
        return kHouseBoxes;
    case 6:
        return kMiscBoxes;
    case 11:
        return kChartBoxes;
    case 14:
        return kStationBoxes;
    case 15:
        return kEclipseBoxes;
    default:
        return {};
    }
}

} // namespace zn
