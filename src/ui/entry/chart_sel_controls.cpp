// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/chart_sel_controls.h"

namespace zn {

namespace {

// Describes a window's foot row as a constant table of two check boxes and two buttons, handed out
// as a view without copying.
const ControlCell kChartSelFootCells[] = {
    {.name = "chkAutoApply", .kind = ControlKind::CheckBox, .text = "&Auto Apply"},
    {.name = "chkTransparent", .kind = ControlKind::CheckBox, .text = "&Transparent"},
    {.name = "btnSelect",
     .kind = ControlKind::Button,
     .text = "&OK",
     .grid = kChartSelFoot,
     .stretchBefore = true},
    {.name = "btnCancel", .kind = ControlKind::Button, .text = "&Cancel", .grid = kChartSelFoot},
};

} // namespace

// The span points into a static array, so it stays valid after the call.
std::span<const ControlCell> ChartSelFootControls()
{
    return kChartSelFootCells;
}

} // namespace zn
