// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/prefs_boxes.h"

#include "ui/prefs/prefs_controls.h"

namespace zn {

namespace {

using K = PrefsBoxKind;
using L = PrefsBoxLayout;

// Holds the group boxes of the Preferences tabs as constant rows and hands out the rows of a tab
// by its position. A row gives the caption, the kind, the contents and the grid cell; the numbers
// that end a positional row are row, column, row span and column span, so 1, 0, 1, 2 is the second
// line across two columns. The object names in the rows are the keys by which the dialog finds its
// widgets again, so a name changed here must change there too.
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

// The ids {0, 1, 10} name the anchor buttons OptBaseMPHouse_0, _1 and _10, so the id of the
// checked button is the house number itself, with 0 for Auto. Ids and texts are matched by
// position. A button with id 0 has to stay, because the dialog finds a group through it.
const std::vector<PrefsBoxRow> kHouseBoxes = {
    {.caption = "Default Houses (Tropical)",
     .kind = K::Controls,
     .cells = kPrefsTropicalHouseControls},
    {.caption = "Default Houses (Sidereal)",
     .kind = K::Controls,
     .column = 1,
     .cells = kPrefsSiderealHouseControls},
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

// Two columns of boxes, with the midpoint trees across both in the last line. The doubled "&&"
// shows as one ampersand, where a single one would mark a shortcut letter.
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

// The combo boxes of these control tables start without entries. ProgsPage looks them up by name
// after the boxes are made and fills them there.
const std::vector<PrefsBoxRow> kProgBoxes = {
    {"Progression Day Type",
     K::Options,
     "optProgDayType",
     {},
     {},
     {"&Standard (Q2)", "&Bija (Q1)"},
     0,
     0},
    {.caption = "Chart Angle Progression",
     .kind = K::Controls,
     .column = 1,
     .stretch = true,
     .cells = kPrefsAngleProgControls},
    {.caption = "Rate for Primary Directions",
     .kind = K::Controls,
     .row = 1,
     .columnSpan = 2,
     .cells = kPrefsPrimaryRateCells},
    // The rates typed keep what is typed out of their lists.
    {.caption = "Rate for User Progs",
     .kind = K::Controls,
     .row = 2,
     .stretch = true,
     .cells = kPrefsUserProgRateControls},
    {.caption = "Rate for User Directions",
     .kind = K::Controls,
     .row = 2,
     .column = 1,
     .stretch = true,
     .cells = kPrefsUserDirRateControls},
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
    {.caption = "Ayanamsa for Sidereal Charts",
     .kind = K::Controls,
     .column = 1,
     .rowSpan = 2,
     .stretch = true,
     .cells = kPrefsAyanamsaControls},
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

// Down the tab.
const std::vector<PrefsBoxRow> kChartBoxes = {
    {.caption = "Chart Data Email Options", .kind = K::Controls, .cells = kPrefsEmailControls},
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

// Down the tab.
const std::vector<PrefsBoxRow> kDateBoxes = {
    {.caption = "Window for 2 Digit Years",
     .kind = K::Controls,
     .stretch = true,
     .cells = kPrefsCenturyControls,
     .layout = L::Row},
    {.caption = "Calendar Style Display Options",
     .kind = K::Controls,
     .cells = kPrefsCalendarCells,
     .layout = L::Grid},
};

// With the Grid layout each control takes the cell given in its own table, which puts the path
// field at 2, 0 and its Browse button beside it at 2, 1.
const std::vector<PrefsBoxRow> kInterpBoxes = {
    {.caption = "Output Options",
     .kind = K::Controls,
     .cells = kPrefsWordProcessorCells,
     .layout = L::Grid},
};

// The atlas; the tab lays out the rest.
const std::vector<PrefsBoxRow> kPlaceBoxes = {
    {.caption = "Atlas to Use", .kind = K::Controls, .cells = kPrefsAtlasCells},
};

// Clear is placed by the tab, at the top of its cell.
const std::vector<PrefsBoxRow> kAutoRunBoxes = {
    {.caption = "Task Recorder task file to run on startup",
     .kind = K::Controls,
     .cells = kPrefsAutoRunCells,
     .layout = L::Grid},
};

// Laid across the box, so that the folder label and its Browse button share one line.
const std::vector<PrefsBoxRow> kEphemerisBoxes = {
    {.caption = "Swiss Ephemeris Location",
     .kind = K::Controls,
     .cells = kPrefsSwissEphControls,
     .layout = L::Row},
};

// Below the condition, which the tab lays out itself.
const std::vector<PrefsBoxRow> kStationBoxes = {
    {"Wheel Display", K::Switches, "", {}, {"chkStationWheel"}, {"Show stations with \"S\""}},
};

// Without ids the buttons are numbered from 0, here optEclipse_0 and optEclipse_1. The cell keeps
// its default, as the page stacks its boxes in a column.
const std::vector<PrefsBoxRow> kEclipseBoxes = {
    {"Eclipse Times",
     K::Options,
     "optEclipse",
     {},
     {},
     {"Use exact lunar phase", "Use maximum eclipse time"}},
};

} // namespace

// Returns a view and copies nothing. The tables live until the program ends, so the caller may
// keep the span and references to its rows.
std::span<const PrefsBoxRow> PrefsBoxesOfTab(int position)
{
    // The positions are those of the page makers in the PrefsDialog constructor, and each page
    // asks for its rows by the same number. Moving a tab means changing the number in all of these
    // places.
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
    case 8:
        return kDateBoxes;
    case 9:
        return kInterpBoxes;
    case 10:
        return kPlaceBoxes;
    case 11:
        return kChartBoxes;
    case 12:
        return kAutoRunBoxes;
    case 13:
        return kEphemerisBoxes;
    case 14:
        return kStationBoxes;
    case 15:
        return kEclipseBoxes;
    default:
        // Positions 4, 5, 7 and 16 (points, view menu, compliments and glyphs) build their pages
        // without rows. They get an empty span, as does a position out of range, and a loop over
        // it does nothing.
        return {};
    }
}

} // namespace zn
