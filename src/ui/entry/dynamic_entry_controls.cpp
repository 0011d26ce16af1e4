// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/dynamic_entry_controls.h"

#include "ui/entry/dynamic_entry_model.h"

namespace zn {

namespace {

using K = ControlKind;

// Holds the tables from which the dynamic entry window makes its controls, and the tables that tie
// buttons and lists to steps of DynamicEntryModel. The window passes each control table to a
// builder, which places the cells in a grid or in boxes, and registers the results by name. Those
// names are the link between the tables, the window's code and the model, so a name changed here
// must change in the other places too. Positional cells give the row first, then the column.
const ControlCell kDynamicLocationCells[] = {
    {"OptionNatal", K::RadioButton, "&Natal", 0, 0},
    {"OptionReloc", K::RadioButton, "&Relocated", 0, 1},
    {.name = "chkAutoDST",
     .kind = K::CheckBox,
     .text = "Auto DST",
     .column = 2,
     .toolTip = "Automatically adjust timezone for daylight savings"},
    {"lblPlace", K::Label, "Place", 1, 0},
    {"Placename", K::LineEdit, "", 1, 1},
    {"PlaceButton", K::Button, "P&lace...", 1, 2},
    {"lblCountry", K::Label, "Country", 2, 0},
    {"Country", K::LineEdit, "", 2, 1},
    {"lblZone", K::Label, "Zone", 3, 0},
    {"TimezoneEntry", K::LineEdit, "", 3, 1},
    {"ZoneButton", K::Button, "&Zone...", 3, 2},
    {"lblLatitude", K::Label, "Latitude", 4, 0},
    {"Latitude", K::LineEdit, "", 4, 1},
    {"lblLongitude", K::Label, "Longitude", 5, 0},
    {"Longitude", K::LineEdit, "", 5, 1},
};

// Only rows 0 and 1 are used; the window adds the row of day, month and year options as row 2.
const ControlCell kDynamicPeriodCells[] = {
    {"lblStartDate", K::Label, "Start Date", 0, 0},
    {"ChartDate", K::LineEdit, "", 0, 1},
    {"NowButton", K::Button, "No&w", 0, 2},
    {"lblPeriod", K::Label, "Period", 1, 0},
    {"Period", K::LineEdit, "", 1, 1},
    {"btnDate", K::Button, "Date &Options...", 1, 2},
};

// Uses rows 0 to 2 of four columns; the window puts the precession and converse switches in row 3.
// The caption "x1" lasts only until the model has one of its own for the button.
const ControlCell kDynamicTypeCells[] = {
    {"lblProgs", K::Label, "Progressions", 0, 0},
    {"cmbProgs", K::ComboBox, "", 0, 1, 1, 3},
    {"lblDirns", K::Label, "Directions", 1, 0},
    {"cmbDirns", K::ComboBox, "", 1, 1},
    {"lblMultiplier", K::Label, "Mult", 1, 2},
    {"btnMultiplier", K::Button, "x1", 1, 3, 1, 1, 0, 50},
    {"Label13", K::Label, "Primary Method", 2, 0},
    {"cmbDirMethod", K::ComboBox, "", 2, 1},
};

// Goes into one vertical box, so the order here is the order on screen. The list's stretch of 3
// competes with the stretch of 1 that the window gives the summary below.
const ControlCell kDynamicChartColumnCells[] = {
    {.name = "Label8", .kind = K::Label, .text = "Dynamic Radix Chart"},
    {.name = "ChartList", .kind = K::ListBox, .stretch = 3},
    {.name = "Label9", .kind = K::Label, .text = "Alternate Radix Positions Chart"},
    {.name = "cmbAltRadix", .kind = K::ComboBox},
};

// These two share the "CheckDyn" numbering with the events but stand in the type group, which is
// why the event table has no 15 or 16.
const ControlCell kDynamicSpecialCells[] = {
    {.name = "CheckDyn15",
     .kind = K::CheckBox,
     .text = "Pr&ec. Corr.",
     .toolTip = "Apply precession Correction"},
    {.name = "CheckDyn16",
     .kind = K::CheckBox,
     .text = "Converse",
     .toolTip = "Apply converse timing"},
};

// A button cell of the selection column; box is the index of the box that takes it.
ControlCell DynamicSelectionButton(const char* name, const char* text,
                                   int box = kDynamicSelectionColumn)
{
    return {.name = name, .kind = K::Button, .text = text, .grid = box};
}

// The grid value is an index into the array of boxes the window passes, so that array must follow
// the order of DynamicSelectionBox. Within one box the controls keep the order given here.
const ControlCell kDynamicSelectionCells[] = {
    {.name = "Label11", .kind = K::Label, .text = "User:", .grid = kDynamicUserPointsRow},
    {.name = "labelUDP",
     .kind = K::Label,
     .grid = kDynamicUserPointsRow,
     .toolTip = "User-defined points file",
     .stretch = 1},
    {.name = "Label10", .kind = K::Label, .text = "Saved Selections"},
    {.name = "SetupList", .kind = K::ComboBox},
    DynamicSelectionButton("SetupButton", "S&ave Selection..."),
    {.name = "chkMerge", .kind = K::CheckBox, .text = "Merge with last report"},
    DynamicSelectionButton("btnFinancialImport", "Import Financial Data"),
    DynamicSelectionButton("btnTimeMap", "Time &Map..."),
    DynamicSelectionButton("OKButton", "&View", kDynamicCommandRow),
    DynamicSelectionButton("QueueButton", "&Queue...", kDynamicCommandRow),
    DynamicSelectionButton("CancelButton", "&Cancel", kDynamicCommandRow),
};

// The events have a single grid, number 0; kPlacedByWindow is for the cells that the window lays
// out itself.
ControlCell DynamicEventBox(const char* name, const char* text, int row, int column, int grid = 0)
{
    return {.name = name,
            .kind = K::CheckBox,
            .text = text,
            .row = row,
            .column = column,
            .grid = grid};
}

// The numbers are names, not positions: 17 stands between 13 and 14. The first column fills rows 0
// to 6; in the second, row 2 is kept for the parallels and their arrow. A doubled "&&" shows one
// ampersand, while a single one marks the access key.
const ControlCell kDynamicEventCells[] = {
    DynamicEventBox("CheckDyn1", "&Transits to Radix", 0, 0),
    DynamicEventBox("CheckDyn2", "Transits to Transits", 1, 0),
    DynamicEventBox("CheckDyn3", "Transits to Progs", 2, 0),
    DynamicEventBox("CheckDyn4", "Transits to Directions", 3, 0),
    DynamicEventBox("CheckDyn5", "&Progs to Radix", 4, 0),
    DynamicEventBox("CheckDyn6", "Progs to Progs", 5, 0),
    DynamicEventBox("CheckDyn7", "&Directions to Radix", 6, 0),
    DynamicEventBox("CheckDyn8", "Ho&use Ingress", 0, 1),
    DynamicEventBox("CheckDyn9", "Sign Ingress", 1, 1),
    DynamicEventBox("CheckDyn10", "Parallels of Decl.", kDynamicParallelsRow, 1, kPlacedByWindow),
    DynamicEventBox("CheckDyn11", "Parallels of Latitude", kDynamicParallelsRow, 1,
                    kPlacedByWindow),
    {.name = "btnTogglePlls",
     .kind = K::ToolButton,
     .row = kDynamicParallelsRow,
     .column = 1,
     .grid = kPlacedByWindow,
     .toolTip = "Parallels of declination or of latitude"},
    DynamicEventBox("CheckDyn12", "Stationary Points", 3, 1),
    DynamicEventBox("CheckDyn13", "Solar && Lunar Eclipses", 4, 1),
    DynamicEventBox("CheckDyn17", "Void of Course Moon", 5, 1),
    DynamicEventBox("CheckDyn14", "Entering/Leaving", 6, 1),
};

// The window also looks these three up by name to watch for double clicks.
const ControlCell kDynamicPeriodUnitCells[] = {
    {.name = "OptionDay", .kind = K::RadioButton, .text = "&Days"},
    {.name = "OptionMonth", .kind = K::RadioButton, .text = "&Months"},
    {.name = "OptionYear", .kind = K::RadioButton, .text = "&Years"},
};

// The list starts empty here; the window fills it from the model's entries.
const ControlCell kDynamicEphemerisTypeCells[] = {
    {.name = "optEphem0", .kind = K::RadioButton, .text = "&Transits"},
    {.name = "optEphem1", .kind = K::RadioButton, .text = "&Progressions"},
    {.name = "optEphem2", .kind = K::RadioButton, .text = "&Directions"},
    {.name = "cmbEphemType", .kind = K::ComboBox},
};

const ControlCell kDynamicEphemerisOptionCells[] = {
    {.name = "chkEph0", .kind = K::CheckBox, .text = "Radix &Positions"},
    {.name = "chkEph1", .kind = K::CheckBox, .text = "Radix &Aspects"},
    {.name = "chkEph2", .kind = K::CheckBox, .text = "Deg &GridLines"},
    {.name = "chkEph3", .kind = K::CheckBox, .text = "&Back Shading"},
    {.name = "chkEph4", .kind = K::CheckBox, .text = "Date G&ridLines"},
    {.name = "chkEph5", .kind = K::CheckBox, .text = "&Sign Labels"},
    {.name = "chkEph6", .kind = K::CheckBox, .text = "&Lunations"},
};

// The caption's access key focuses the list, which the window makes
// editable and names as its buddy.
const ControlCell kDynamicModulusCells[] = {
    {.name = "lblModAng", .kind = K::Label, .text = "&Modulus Angle", .row = 1},
    {.name = "ModAng", .kind = K::ComboBox, .row = 2},
};

} // namespace

// This and the functions below return views of tables with static storage, so a span stays valid
// for the whole run and nothing is copied.
std::span<const ControlCell> DynamicLocationControls()
{
    return kDynamicLocationCells;
}

std::span<const ControlCell> DynamicPeriodControls()
{
    return kDynamicPeriodCells;
}

std::span<const ControlCell> DynamicTypeControls()
{
    return kDynamicTypeCells;
}

std::span<const ControlCell> DynamicChartColumnControls()
{
    return kDynamicChartColumnCells;
}

std::span<const ControlCell> DynamicSpecialControls()
{
    return kDynamicSpecialCells;
}

std::span<const ControlCell> DynamicSelectionControls()
{
    return kDynamicSelectionCells;
}

std::span<const ControlCell> DynamicEventControls()
{
    return kDynamicEventCells;
}

std::span<const ControlCell> DynamicPeriodUnitControls()
{
    return kDynamicPeriodUnitCells;
}

std::span<const ControlCell> DynamicEphemerisTypeControls()
{
    return kDynamicEphemerisTypeCells;
}

std::span<const ControlCell> DynamicEphemerisOptionControls()
{
    return kDynamicEphemerisOptionCells;
}

std::span<const ControlCell> DynamicModulusControls()
{
    return kDynamicModulusCells;
}

// Decides which texts are converted between the desktop's and the program's number form. The date
// and the zone are not among them, so their text passes through unchanged. "ModAng" is the edit
// text of a list, the others are plain edit boxes.
bool IsDynamicNumberBox(const std::string& name)
{
    return name == "Period" || name == "Latitude" || name == "Longitude" || name == "ModAng";
}

// The window casts each named control to a push button without a check, so a name here must belong
// to a button from the tables above. Place, zone, multiplier and the parallels' arrow are absent
// because the window connects them itself.
std::span<const DynamicEntryCommand> DynamicButtonCommands()
{
    static const DynamicEntryCommand commands[] = {
        {"NowButton", &DynamicEntryModel::NowButton_Click},
        {"btnDate", &DynamicEntryModel::btnDate_Click},
        {"SetupButton", &DynamicEntryModel::SetupButton_Click},
        {"btnFinancialImport", &DynamicEntryModel::FinancialImport_Click},
        {"btnTimeMap", &DynamicEntryModel::TimeMap_Click},
        {"OKButton", &DynamicEntryModel::OKButton_Click},
        {"QueueButton", &DynamicEntryModel::QueueButton_Click},
        {"CancelButton", &DynamicEntryModel::CancelButton_Click},
    };
    return commands;
}

std::span<const DynamicEntryCommand> DynamicListCommands()
{
    // Static, as the returned span refers to it after the call. "cmbProgs" and "ModAng" have no
    // entry: choosing from them needs no model step beyond reading the controls and showing the
    // state again.
    static const DynamicEntryCommand commands[] = {
        {"cmbDirns", &DynamicEntryModel::cmbDirns_Click},
        {"cmbDirMethod", &DynamicEntryModel::cmbDirMethod_Click},
        {"cmbEphemType", &DynamicEntryModel::cmbEphemType_Click},
        {"SetupList", &DynamicEntryModel::SetupList_Click},
    };
    return commands;
}

} // namespace zn
