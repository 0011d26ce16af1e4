// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/anim_sel_controls.h"

namespace zn {

// Describes the method frame's controls as a table of cells, whose order is the order of creation
// and whose grid value names the box each one goes into.
std::span<const ControlCell> AnimSelMethodControls()
{
    using K = ControlKind;
    // Static because the returned span only points at the array.
    static const ControlCell controls[] = {
        {.name = "lstDynTypes", .kind = K::ListBox, .grid = kAnimSelMethodColumn, .stretch = 1},
        {.name = "chkConverse", .kind = K::CheckBox, .text = "Converse", .grid = kAnimSelOptionRow},
        {.name = "chkPrecessed",
         .kind = K::CheckBox,
         .text = "Prec. Corr.",
         .grid = kAnimSelOptionRow},
        {.name = "lblMultiplier",
         .kind = K::Label,
         .text = "Mult",
         .grid = kAnimSelOptionRow,
         .stretchBefore = true},
        {.name = "btnMultiplier", .kind = K::Button, .text = "x1", .grid = kAnimSelOptionRow},
    };
    return controls;
}

} // namespace zn
