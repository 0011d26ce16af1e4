// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/acs_data_controls.h"

namespace zn {

namespace {

using K = ControlKind;

// Describes the controls of the atlas look-up window as a constant table, which AcsDataControls
// hands out as a span. Three helpers fill in the fields that results, buttons and captions share;
// the typed boxes are written out in full. A cell's grid picks one of the window's two grid
// layouts, or kPlacedByWindow leaves the placing to the window. The span points at the table
// itself, which lives as long as the program.
constexpr int kAcsEntryGrid = 0;
constexpr int kAcsResultGrid = 1;

// A value the look-up found, shown in a sunken panel wide enough to read.
ControlCell AcsResult(const char* name, int row, int column, int grid = kAcsResultGrid)
{
    return {.name = name,
            .kind = K::Label,
            .row = row,
            .column = column,
            .grid = grid,
            .minWidth = 120,
            .sunkenPanel = true};
}

ControlCell AcsButton(const char* name, const char* text, bool isDefault = false)
{
    return {.name = name,
            .kind = K::Button,
            .text = text,
            .grid = kPlacedByWindow,
            .isDefault = isDefault};
}

// The name stays empty because the window never fetches a caption. The buddy is the name of
// another cell. A QLabel treats & as a shortcut mark only when it has a buddy, so "Lat & Long",
// with none, keeps its ampersand.
ControlCell AcsCaption(const char* text, int grid, int row, int column, const char* buddy = "")
{
    return {.name = "",
            .kind = K::Label,
            .text = text,
            .row = row,
            .column = column,
            .grid = grid,
            .buddy = buddy};
}

// The dialog fetches the named cells by these exact strings, so a rename must be made there too.
// Row 3, column 0 of the result grid has no cell here, as the window puts the latitude and
// longitude pair there.
const ControlCell kAcsDataControls[] = {
    {.name = "Place", .kind = K::LineEdit, .row = 0, .column = 1, .columnSpan = 3},
    {.name = "LDate", .kind = K::LineEdit, .row = 1, .column = 1},
    {.name = "LTime", .kind = K::LineEdit, .row = 1, .column = 3},
    AcsResult("City", 1, 0),
    AcsResult("County", 1, 1),
    AcsResult("State", 1, 2),
    // Latitude and longitude share one cell, side by side.
    AcsResult("Latitude", 0, 0, kPlacedByWindow),
    AcsResult("Longitude", 0, 0, kPlacedByWindow),
    AcsResult("HoursToUT", 3, 1),
    AcsButton("btnLookup", "&Lookup", true),
    AcsButton("ExitButton", "&Select"),
    AcsButton("CancelButton", "&Cancel"),
    AcsButton("btnFindState", "&Find State/Country"),
    AcsButton("btnSoundex", "&Similar Names..."),
    AcsButton("btnRadius", "&Radius Search..."),
    AcsButton("btnZones", "&Zone Changes..."),
    AcsButton("btnAdd", "Add/Del Places..."),
    AcsCaption("&Place:", kAcsEntryGrid, 0, 0, "Place"),
    AcsCaption("&Date:", kAcsEntryGrid, 1, 0, "LDate"),
    AcsCaption("&Time:", kAcsEntryGrid, 1, 2, "LTime"),
    AcsCaption("City", kAcsResultGrid, 0, 0),
    AcsCaption("County or Province", kAcsResultGrid, 0, 1),
    AcsCaption("State or Country", kAcsResultGrid, 0, 2),
    AcsCaption("Lat & Long", kAcsResultGrid, 2, 0),
    AcsCaption("Time Zone", kAcsResultGrid, 2, 1),
};

} // namespace

std::span<const ControlCell> AcsDataControls()
{
    return kAcsDataControls;
}

} // namespace zn
