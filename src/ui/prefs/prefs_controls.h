// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "ui/common/control_table.h"

namespace zn {

// The Preferences controls that sit in the grid of their box, in tab order.

// Interps: the word processor the reports open in.
inline constexpr std::array<ControlCell, 5> kPrefsWordProcessorCells{{
    {"optWP_0", ControlKind::RadioButton, "Use default word processor", 0, 0, 1, 2},
    {"optWP_1", ControlKind::RadioButton, "Use specified word processor", 1, 0, 1, 2},
    {"txtWP", ControlKind::LineEdit, "", 2, 0},
    {"btnBrowse", ControlKind::Button, "&Browse...", 2, 1},
    {"chkRTF", ControlKind::CheckBox, "Apply rich text formatting to report", 3, 0, 1, 2},
}};

// Dates: when the Old Style / New Style flags show.
inline constexpr std::array<ControlCell, 6> kPrefsCalendarCells{{
    {"optCalendar_0", ControlKind::RadioButton, "Never show OS/NS flags - Always use default", 0, 0,
     1, 4},
    {"optCalendar_1", ControlKind::RadioButton, "Always show OS/NS flags between years:-", 1, 0, 1,
     4},
    {"txtYear_0", ControlKind::LineEdit, "", 2, 0, 1, 1, 5},
    {"txtYear_1", ControlKind::LineEdit, "", 2, 2, 1, 1, 5},
    {"", ControlKind::Label, "to", 2, 1},
    {"chkCalendarOverride", ControlKind::CheckBox, "Retain all user entered OS/NS flags", 3, 0, 1,
     4},
}};

// Places: the favourite places and the default one.
inline constexpr std::array<ControlCell, 8> kPrefsFavouriteCells{{
    {"chkTZLookup", ControlKind::CheckBox, "Lookup timezone on each startup", 0, 0, 1, 2},
    {"", ControlKind::Label, "Favourite Places", 1, 0},
    {"lstFavPlaces", ControlKind::ListBox, "", 2, 0, 3, 1},
    {"btnAddFavPlace", ControlKind::Button, "Add...", 2, 1},
    {"btnDelPlace", ControlKind::Button, "Delete", 3, 1},
    {"btnSetDefPlace", ControlKind::Button, "Set as Default", 4, 1},
    {"", ControlKind::Label, "Current Default Place", 5, 0},
    {"lblDefPlace", ControlKind::Label, "", 6, 0, 1, 2},
}};

// AutoRun: the task file run on start-up. Clear sits at the top of its
// cell, which the page sets itself.
inline constexpr std::array<ControlCell, 4> kPrefsAutoRunCells{{
    {"lblAutoTask", ControlKind::Label, "", 0, 0},
    {"lblAutoTaskDesc", ControlKind::Label, "", 1, 0},
    {"btnTaskSel", ControlKind::Button, "&Select...", 0, 1},
    {"btnTaskClear", ControlKind::Button, "Cl&ear", 1, 1, 1, 1, 0, 0, kPlacedByWindow},
}};

// Stations: the condition that makes a planet stationary.
inline constexpr std::array<ControlCell, 4> kPrefsStationCells{{
    {"optStations_0", ControlKind::RadioButton, "Within this timespan of exactness", 0, 0},
    {"optStations_1", ControlKind::RadioButton, "Within this distance of exactness", 1, 0},
    {"optStations_2", ControlKind::RadioButton, "When actual speed is less than", 2, 0},
    {"optStations_3", ControlKind::RadioButton, "When speed relative to average is less than", 3,
     0},
}};

// View Menu: the commands beside the list of page styles.
inline constexpr std::array<ControlCell, 2> kPrefsViewMenuButtons{{
    {"cmdSelPage", ControlKind::Button, "Select...", 1, 1},
    {"btnResetView", ControlKind::Button, "Reset to Defaults", 2, 1},
}};

// The controls below go down a column of their box, in their order.

// Places: the list of recently used places, cleared from its row.
inline constexpr std::array<ControlCell, 2> kPrefsRecentPlaceControls{{
    {"", ControlKind::Label, "Recently Used"},
    {.name = "btnClearPlace",
     .kind = ControlKind::Button,
     .text = "Clear",
     .toolTip = "Clear list of recently used places"},
}};

// Places: the atlas chosen, described in a framed label.
inline constexpr std::array<ControlCell, 2> kPrefsAtlasInfoControls{{
    {"", ControlKind::Label, "Selected Atlas"},
    {"lblAtlasInfo", ControlKind::Label},
}};

// Ephemerides: the Swiss Ephemeris folder, framed, and its browser.
inline constexpr std::array<ControlCell, 2> kPrefsSwissEphControls{{
    {.name = "lblSwissEph", .kind = ControlKind::Label, .stretch = 1},
    {"btnSwissEph", ControlKind::Button, "&Browse..."},
}};

// Charts: the chart e-mail's options.
inline constexpr std::array<ControlCell, 1> kPrefsEmailControls{{
    {"btnEmailOptions", ControlKind::Button, "Edit Options..."},
}};

// Stations: the timespan of exactness, the speed and the speed relative to
// the average, each across its row of the condition box.
inline constexpr std::array<ControlCell, 4> kPrefsStationDayControls{{
    {.name = "UDStationDays_0", .kind = ControlKind::SpinBox, .maximum = 30},
    {"", ControlKind::Label, "Days"},
    {.name = "UDStationDays_1", .kind = ControlKind::SpinBox, .maximum = 23},
    {"", ControlKind::Label, "Hours"},
}};
inline constexpr std::array<ControlCell, 2> kPrefsStationSpeedControls{{
    {"txtStationSpeed", ControlKind::LineEdit},
    {"", ControlKind::Label, "/ Day"},
}};
inline constexpr std::array<ControlCell, 2> kPrefsStationRatioControls{{
    {.name = "UDStationSpeedRatio", .kind = ControlKind::SpinBox, .maximum = 100},
    {"", ControlKind::Label, "%"},
}};

// Progs: the rate of the primary directions and their direction.
inline constexpr std::array<ControlCell, 2> kPrefsPrimaryRateCells{{
    {"cmbPrimaryRate", ControlKind::ComboBox},
    {"cmbPrimaryConverse", ControlKind::ComboBox},
}};

// Progs/Dirns: the chart angles' progression and the user's own rates, each
// alone in its box.
inline constexpr std::array<ControlCell, 1> kPrefsAngleProgControls{{
    {"cmbAngProgs", ControlKind::ComboBox},
}};
inline constexpr std::array<ControlCell, 1> kPrefsUserProgRateControls{{
    {"cmbUserProgRate", ControlKind::EditableComboBox},
}};
inline constexpr std::array<ControlCell, 1> kPrefsUserDirRateControls{{
    {"cmbUserDirRate", ControlKind::EditableComboBox},
}};

// Houses: the house systems of tropical and of sidereal charts.
inline constexpr std::array<ControlCell, 1> kPrefsTropicalHouseControls{{
    {"lstHouses", ControlKind::ListBox},
}};
inline constexpr std::array<ControlCell, 1> kPrefsSiderealHouseControls{{
    {"lstHouses2", ControlKind::ListBox},
}};

// Zodiac: the ayanamsa of sidereal charts, or the user's own SVP.
inline constexpr std::array<ControlCell, 3> kPrefsAyanamsaControls{{
    {"lstZodiac", ControlKind::ComboBox},
    {"", ControlKind::Label, "SVP on 1st  January 1900 :-"},
    {"cmbUserZodiac", ControlKind::EditableComboBox},
}};

// Dates: the century two-digit years fall in, across its box. The end year
// only follows the start.
inline constexpr std::array<ControlCell, 4> kPrefsCenturyControls{{
    {"txtDefCentury_0", ControlKind::LineEdit, "", 0, 0, 1, 1, 4},
    {.name = "UpDown1", .kind = ControlKind::SpinBox, .maximum = 2900},
    {"", ControlKind::Label, "to"},
    {.name = "txtDefCentury_1", .kind = ControlKind::LineEdit, .maxLength = 4, .readOnly = true},
}};

// Places: the atlas the place look-ups use.
inline constexpr std::array<ControlCell, 4> kPrefsAtlasCells{{
    {"optAtlas_0", ControlKind::RadioButton, "&Zenthra"},
    {"optAtlas_1", ControlKind::RadioButton, "&ACS (Built-in)"},
    {"optAtlas_2", ControlKind::RadioButton, "&ACS (Standalone)"},
    {"btnAtlasRefresh", ControlKind::Button, "Refresh Index"},
}};

// Compliments: the six lines of text the chart pages show, and the switch
// that hides them.
inline constexpr std::array<ControlCell, 8> kPrefsComplimentControls{{
    {"", ControlKind::Label, "Chart Page Compliments Text"},
    {"CompText_1", ControlKind::LineEdit, "", 0, 0, 1, 1, 80},
    {"CompText_2", ControlKind::LineEdit, "", 0, 0, 1, 1, 80},
    {"CompText_3", ControlKind::LineEdit, "", 0, 0, 1, 1, 80},
    {"CompText_4", ControlKind::LineEdit, "", 0, 0, 1, 1, 80},
    {"CompText_5", ControlKind::LineEdit, "", 0, 0, 1, 1, 80},
    {"CompText_6", ControlKind::LineEdit, "", 0, 0, 1, 1, 80},
    {"chkCompliments", ControlKind::CheckBox, "Hide compliments text"},
}};

// Points: the commands beside the list of chart points.
inline constexpr std::array<ControlCell, 3> kPrefsPointButtons{{
    {"btnPoints_0", ControlKind::Button, "Move Point Up"},
    {"btnPoints_1", ControlKind::Button, "Move Point Down"},
    {"btnPointsReset", ControlKind::Button, "Reset to Default"},
}};

// Glyphs: the points and signs drawn with a glyph of the user's choice, and
// how many glyphs each offers.
struct PrefsGlyphChoice {
    const char* caption;
    int alternates;
};
inline constexpr std::array<PrefsGlyphChoice, 6> kPrefsGlyphChoices{{
    {"Pluto", 3},
    {"Uranus", 2},
    {"Capricorn", 2},
    {"Eris", 2},
    {"Neptune", 2},
    {"Part of Spirit", 2},
}};

} // namespace zn
