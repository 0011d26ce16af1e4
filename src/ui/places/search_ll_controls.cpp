// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/search_ll_controls.h"

namespace zn {

namespace {

using K = ControlKind;

// Describes the radius search window as a constant table, which SearchLLDialog hands to its
// control builder. The dialog then fetches the boxes and buttons by the names given here, so a
// name must be changed in both places. The order of the entries is the keyboard order.
ControlCell RadiusSearchCell(const char* name, ControlKind kind, int row, int column,
                             const char* text = "", const char* buddy = "")
{
    return {.name = name, .kind = kind, .text = text, .row = row, .column = column, .buddy = buddy};
}

// Each box caption names its box as buddy, so the mnemonic in "L&atitude:" leads to "LatD";
// "Minutes" has none, being only a unit.
const ControlCell kSearchLLControls[] = {
    RadiusSearchCell("LatD", K::LineEdit, 1, 1),
    RadiusSearchCell("LonD", K::LineEdit, 2, 1),
    RadiusSearchCell("Distance", K::LineEdit, 3, 1),
    {.name = "btnOK",
     .kind = K::Button,
     .text = "&Start Search",
     .grid = kPlacedByWindow,
     .isDefault = true},
    {.name = "btnCancel", .kind = K::Button, .text = "&Cancel", .grid = kPlacedByWindow},
    {.name = "", .kind = K::Label, .text = "Search around:-", .columnSpan = 3},
    RadiusSearchCell("", K::Label, 1, 0, "L&atitude:", "LatD"),
    RadiusSearchCell("", K::Label, 2, 0, "L&ongitude:", "LonD"),
    RadiusSearchCell("", K::Label, 3, 0, "&Distance:", "Distance"),
    RadiusSearchCell("", K::Label, 3, 2, "Minutes"),
};

} // namespace

std::span<const ControlCell> SearchLLControls()
{
    return kSearchLLControls;
}

} // namespace zn
