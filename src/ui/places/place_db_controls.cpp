// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/place_db_controls.h"

namespace zn {

namespace {

using K = ControlKind;

// Builds the constant table of controls for the place database window. PlaceDbBox and
// PlaceDbButton fill in the shared settings: boxes are left to the window's own layout, while
// command buttons carry a row and column. PlaceDbControls returns a span over the table. The
// dialog takes the controls by name, so a name here must equal the string it passes to Take.
ControlCell PlaceDbBox(const char* name, bool readOnly = false)
{
    return {.name = name, .kind = K::LineEdit, .grid = kPlacedByWindow, .readOnly = readOnly};
}

// A command button; Enter stays with the list and the boxes.
ControlCell PlaceDbButton(const char* name, const char* text, int row = 0, int column = 0,
                          int grid = 0)
{
    return {.name = name,
            .kind = K::Button,
            .text = text,
            .row = row,
            .column = column,
            .grid = grid,
            .autoDefault = false};
}

// The order is the keyboard order, not the place on screen: ClearButton in column 1 comes before
// AllButton in column 0 of the same row. LastLast starts checked to agree with CityFirst, the
// order the dialog loads first.
const ControlCell kPlaceDbControls[] = {
    PlaceDbBox("Placename"),
    PlaceDbBox("Country"),
    PlaceDbBox("TimezoneEntry"),
    PlaceDbBox("Latitude"),
    PlaceDbBox("Longitude"),
    PlaceDbBox("FileName", true),
    PlaceDbBox("Records", true),
    PlaceDbBox("SelRecs", true),
    {.name = "FirstLast",
     .kind = K::RadioButton,
     .text = "C&ountry First",
     .grid = kPlacedByWindow},
    {.name = "LastLast",
     .kind = K::RadioButton,
     .text = "Ci&ty First",
     .grid = kPlacedByWindow,
     .checked = true},
    PlaceDbButton("OKButton", "&Select", 0, 0),
    PlaceDbButton("EnterButton", "&Enter", 0, 1),
    PlaceDbButton("AddButton", "&New", 1, 0),
    // The zone's buttons sit beside its box.
    PlaceDbButton("ZoneButton", "&Zone..", 0, 0, kPlacedByWindow),
    PlaceDbButton("btnZTable", "&Table..", 0, 0, kPlacedByWindow),
    PlaceDbButton("PurgeButton", "&Delete...", 1, 1),
    PlaceDbButton("CopyButton", "C&opy...", 2, 0),
    PlaceDbButton("FindButton", "F&ind...", 2, 1),
    PlaceDbButton("ClearButton", "Clea&r", 3, 1),
    PlaceDbButton("AllButton", "A&ll", 3, 0),
    PlaceDbButton("FileButton", "&File...", 4, 0),
    PlaceDbButton("CancelButton", "&Cancel", 4, 1),
};

} // namespace

std::span<const ControlCell> PlaceDbControls()
{
    return kPlaceDbControls;
}

} // namespace zn
