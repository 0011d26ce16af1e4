// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/returns_controls.h"

namespace zn {

namespace {

// Holds the two cell tables of the advanced return window and hands each out as a span. The window
// fetches its widgets by row index through the enums in the header, so a row may move only
// together with its enumerator.
const ControlCell kReturnWhichCells[] = {
    {.name = "", .kind = ControlKind::RadioButton, .text = "C&urrent Return"},
    {.name = "", .kind = ControlKind::RadioButton, .text = "Ne&xt Return"},
    {.name = "", .kind = ControlKind::RadioButton, .text = "&Nearest Return"},
    {.name = "", .kind = ControlKind::Label, .text = "Number of Returns"},
};

// Rows 0 to 2 match ReturnTargetCell; the last caption has no index.
const ControlCell kReturnTargetCells[] = {
    {.name = "", .kind = ControlKind::RadioButton, .text = "Natal Position"},
    {.name = "", .kind = ControlKind::RadioButton, .text = "Position or Ingress", .row = 1},
    {.name = "", .kind = ControlKind::ComboBox, .row = 2},
    {.name = "", .kind = ControlKind::Label, .text = "Harmonic", .row = 3},
};

} // namespace

std::span<const ControlCell> ReturnWhichControls()
{
    return kReturnWhichCells;
}

std::span<const ControlCell> ReturnTargetControls()
{
    return kReturnTargetCells;
}

} // namespace zn
