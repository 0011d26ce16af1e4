// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/search_settings_controls.h"

namespace zn {

namespace {

using K = ControlKind;

// Describes the controls of the search settings window in one table, from which the dialog has
// them built and then fetches them by name. The two constants are positions in the array of grids
// that the dialog passes along, so the location grid must stay first there and the settings grid
// second. Controls marked as placed by the window get no cell; the dialog puts the visible ones
// into its own layouts.
constexpr int kSearchLocationGrid = 0;
constexpr int kSearchSettingsGrid = 1;

ControlCell SearchSettingsOwnRow(const char* name, ControlKind kind, const char* text = "")
{
    return {.name = name, .kind = kind, .text = text, .grid = kPlacedByWindow};
}

// The column span comes before the text, so a one-column button or caption still has to pass 1 to
// reach the text argument.
ControlCell SearchSettingsCell(const char* name, ControlKind kind, int grid, int row, int column,
                               int columnSpan = 1, const char* text = "")
{
    return {.name = name,
            .kind = kind,
            .text = text,
            .row = row,
            .column = column,
            .columnSpan = columnSpan,
            .grid = grid};
}

// The order of the entries is the keyboard order, so moving one changes where Tab goes. The
// location grid is three columns wide: "Placename" covers columns 0 and 1 and leaves 2 for its
// button, while "Country" starts at 1, beside its caption, and covers 1 and 2.
const ControlCell kSearchSettingsControls[] = {
    SearchSettingsOwnRow("optBaseSettings0", K::RadioButton, "Use default location and settings"),
    SearchSettingsOwnRow("optBaseSettings1", K::RadioButton,
                         "Specify my own location and settings"),
    SearchSettingsCell("Placename", K::ComboBox, kSearchLocationGrid, 0, 0, 2),
    SearchSettingsCell("Country", K::LineEdit, kSearchLocationGrid, 1, 1, 2),
    SearchSettingsCell("Latitude", K::LineEdit, kSearchLocationGrid, 2, 1),
    SearchSettingsCell("Longitude", K::LineEdit, kSearchLocationGrid, 3, 1),
    SearchSettingsCell("TimezoneEntry", K::LineEdit, kSearchLocationGrid, 4, 0, 2),
    // Holds the chart's date for the zone look-up; never shown.
    {.name = "ChartDate", .kind = K::LineEdit, .grid = kPlacedByWindow, .hidden = true},
    SearchSettingsCell("PlaceButton", K::Button, kSearchLocationGrid, 0, 2, 1, "&Place..."),
    SearchSettingsCell("ZoneButton", K::Button, kSearchLocationGrid, 4, 2, 1, "&Zone..."),
    {.name = "chkAutoDST",
     .kind = K::CheckBox,
     .text = "Auto DST",
     .row = 5,
     .column = 0,
     .columnSpan = 3,
     .grid = kSearchLocationGrid,
     .toolTip = "Automatically adjust timezone for daylight savings"},
    SearchSettingsCell("ZodiacList", K::ComboBox, kSearchSettingsGrid, 0, 1),
    SearchSettingsCell("House", K::ComboBox, kSearchSettingsGrid, 1, 1),
    SearchSettingsCell("cmbCoords", K::ComboBox, kSearchSettingsGrid, 2, 1),
    SearchSettingsOwnRow("btnOK", K::Button, "&OK"),
    SearchSettingsOwnRow("btnCancel", K::Button, "&Cancel"),
    SearchSettingsCell("", K::Label, kSearchLocationGrid, 1, 0, 1, "Country"),
    SearchSettingsCell("", K::Label, kSearchLocationGrid, 2, 0, 1, "Latitude"),
    SearchSettingsCell("", K::Label, kSearchLocationGrid, 3, 0, 1, "Longitude"),
    SearchSettingsCell("", K::Label, kSearchSettingsGrid, 0, 0, 1, "Zodiac"),
    SearchSettingsCell("", K::Label, kSearchSettingsGrid, 1, 0, 1, "House System"),
    SearchSettingsCell("", K::Label, kSearchSettingsGrid, 2, 0, 1, "Coordinate System"),
};

} // namespace

// The span refers to the static table and copies nothing, so it stays valid for as long as the
// program runs.
std::span<const ControlCell> SearchSettingsControls()
{
    return kSearchSettingsControls;
}

} // namespace zn
