// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/ordered_choice_controls.h"

namespace zn {

namespace {

// Enter keeps to OK, the window's default button.
ControlCell OrderedChoiceButton(const char* name, const char* text, int box = 0,
                                bool isDefault = false)
{
    // autoDefault is off for each button, because Qt would otherwise let a focused one take over
    // Enter.
    return {.name = name,
            .kind = ControlKind::Button,
            .text = text,
            .grid = box,
            .autoDefault = false,
            .isDefault = isDefault};
}

// The first four go to box 0, the single box the dialog hands to the builder. kPlacedByWindow
// leaves the other two to the dialog's own layout.
const ControlCell kOrderedChoiceButtons[] = {
    OrderedChoiceButton("btnUp", "Move &Up"),
    OrderedChoiceButton("btnDown", "Move &Down"),
    OrderedChoiceButton("btnShow", "&Show"),
    OrderedChoiceButton("btnHide", "&Hide"),
    OrderedChoiceButton("btnOK", "&OK", kPlacedByWindow, true),
    OrderedChoiceButton("btnCancel", "&Cancel", kPlacedByWindow),
};

using M = OrderedChoiceModel;

// Each name must match a button above, since the dialog finds the button by it. OK and Cancel are
// absent because they close the window and are connected separately.
const OrderedChoiceCommand kOrderedChoiceCommands[] = {
    {"btnUp", &M::btnUp_Click},
    {"btnDown", &M::btnDown_Click},
    {"btnShow", &M::btnShow_Click},
    {"btnHide", &M::btnHide_Click},
};

} // namespace

std::span<const ControlCell> OrderedChoiceButtons()
{
    return kOrderedChoiceButtons;
}

std::span<const OrderedChoiceCommand> OrderedChoiceCommands()
{
    return kOrderedChoiceCommands;
}

} // namespace zn
