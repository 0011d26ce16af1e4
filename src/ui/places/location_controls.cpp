// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/location_controls.h"

namespace zn {

namespace {

using K = ControlKind;

// Describes the controls of the change location window as a constant table that LocationControls
// hands out. Two small helpers fill the cells: LocationCell gives a control its place in the grid,
// while LocationOffGrid marks one that the window places itself or keeps hidden. The dialog's
// builder reads the table and the dialog then fetches the controls by name, so a name changed here
// must change there too.
ControlCell LocationCell(const char* name, ControlKind kind, int row, int column,
                         int columnSpan = 1, const char* text = "")
{
    return {.name = name,
            .kind = kind,
            .text = text,
            .row = row,
            .column = column,
            .columnSpan = columnSpan};
}

// Not in the grid: the chart's date and time (never shown) and the
// commands of the window's bottom row.
ControlCell LocationOffGrid(const char* name, ControlKind kind, const char* text = "",
                            bool hidden = false)
{
    return {.name = name, .kind = kind, .text = text, .grid = kPlacedByWindow, .hidden = hidden};
}

// The order of the entries matters as well as their rows and columns, since it is the keyboard
// order. The captions have empty names because the dialog never fetches them.
const ControlCell kLocationControls[] = {
    LocationCell("OptionNatal", K::RadioButton, 0, 0, 1, "&Natal"),
    LocationCell("OptionReloc", K::RadioButton, 0, 1, 1, "&Relocated"),
    LocationCell("Placename", K::ComboBox, 1, 0, 2),
    LocationCell("Country", K::LineEdit, 2, 1, 2),
    LocationCell("Latitude", K::LineEdit, 3, 1),
    LocationCell("Longitude", K::LineEdit, 4, 1),
    LocationCell("TimezoneEntry", K::LineEdit, 5, 0, 2),
    LocationOffGrid("ChartDate", K::LineEdit, "", true),
    LocationOffGrid("ChartTime", K::LineEdit, "", true),
    LocationCell("PlaceButton", K::Button, 1, 2, 1, "P&lace..."),
    LocationCell("ZoneButton", K::Button, 5, 2, 1, "&Zone..."),
    LocationOffGrid("btnApply", K::Button, "&Apply"),
    LocationOffGrid("btnOK", K::Button, "&OK"),
    LocationOffGrid("btnCancel", K::Button, "&Cancel"),
    LocationCell("", K::Label, 2, 0, 1, "Country"),
    LocationCell("", K::Label, 3, 0, 1, "Latitude"),
    LocationCell("", K::Label, 4, 0, 1, "Longitude"),
};

} // namespace

std::span<const ControlCell> LocationControls()
{
    // The span refers to the constant table itself, so it stays valid after the call.
    return kLocationControls;
}

} // namespace zn
