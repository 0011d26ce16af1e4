// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/anim_sel_controls.h"

namespace zn {

std::span<const ControlCell> AnimSelMethodControls()
{
    using K = ControlKind;
    static const ControlCell controls[] = {
        {.name = "lstDynTypes", .kind = K::ListBox, .grid = kPlacedByWindow},
        {.name = "chkConverse", .kind = K::CheckBox, .text = "Converse", .grid = kPlacedByWindow},
        {.name = "chkPrecessed",
         .kind = K::CheckBox,
         .text = "Prec. Corr.",
         .grid = kPlacedByWindow},
        {.name = "lblMultiplier", .kind = K::Label, .text = "Mult", .grid = kPlacedByWindow},
        {.name = "btnMultiplier", .kind = K::Button, .text = "x1", .grid = kPlacedByWindow},
    };
    return controls;
}

} // namespace zn
