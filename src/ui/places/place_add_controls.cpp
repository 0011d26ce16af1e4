// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/place_add_controls.h"

namespace zn {

namespace {

using K = ControlKind;

// Builds the constant table of controls for the add-a-place window. One helper makes cells for a
// numbered grid, the other makes the buttons that the window places itself, and PlaceAddControls
// hands out a span over the table. The position in the table is the key: the dialog looks controls
// up by the values of PlaceAddControl.
constexpr int kPlaceAddLocationGrid = 0;
constexpr int kPlaceAddZoneGrid = 1;

ControlCell PlaceAddCell(ControlKind kind, int grid, int row, int column, int columnSpan = 1,
                         const char* text = "", const char* name = "")
{
    return {.name = name,
            .kind = kind,
            .text = text,
            .row = row,
            .column = column,
            .columnSpan = columnSpan,
            .grid = grid};
}

ControlCell PlaceAddCommand(const char* text)
{
    return {.name = "", .kind = K::Button, .text = text, .grid = kPlacedByWindow};
}

constexpr int kL = kPlaceAddLocationGrid;
constexpr int kZ = kPlaceAddZoneGrid;

// Entries 0 to 8 match pacPlacename to pacCancel, and the three zone choices start at 9,
// pacFirstZoneChoice. A row inserted before the captions needs the same change in the enum.
const ControlCell kPlaceAddControls[] = {
    PlaceAddCell(K::LineEdit, kL, 0, 1),
    PlaceAddCell(K::LineEdit, kL, 0, 3),
    PlaceAddCell(K::LineEdit, kL, 1, 1),
    PlaceAddCell(K::LineEdit, kL, 1, 3),
    PlaceAddCell(K::LineEdit, kZ, 2, 0, 3),
    PlaceAddCell(K::LineEdit, kZ, 4, 1, 1, "", "TimezoneEntry"),
    PlaceAddCell(K::Button, kZ, 4, 2, 1, "&Zone..."),
    PlaceAddCommand("&Add"),
    PlaceAddCommand("&Cancel"),
    PlaceAddCell(K::RadioButton, kZ, 0, 0, 3, "Same as nearest location in atlas"),
    PlaceAddCell(K::RadioButton, kZ, 1, 0, 3, "Same as this specified place, country"),
    PlaceAddCell(K::RadioButton, kZ, 3, 0, 3, "Fixed timezone"),
    PlaceAddCell(K::Label, kL, 0, 0, 1, "Place"),
    PlaceAddCell(K::Label, kL, 0, 2, 1, "Country"),
    PlaceAddCell(K::Label, kL, 1, 0, 1, "Latitude"),
    PlaceAddCell(K::Label, kL, 1, 2, 1, "Longitude"),
    PlaceAddCell(K::Label, kZ, 4, 0, 1, "Zone"),
};

} // namespace

std::span<const ControlCell> PlaceAddControls()
{
    return kPlaceAddControls;
}

} // namespace zn
