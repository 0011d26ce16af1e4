// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/unsaved_charts_controls.h"

namespace zn {

namespace {

using K = ControlKind;

// Supplies the two fixed tables of controls for the dialog. UnsavedCell marks each cell as placed
// by the window, so the tables settle only kind, caption and order. The spans view static arrays
// and stay valid after the call.
ControlCell UnsavedCell(const char* name, ControlKind kind, const char* text = "")
{
    return {.name = name, .kind = kind, .text = text, .grid = kPlacedByWindow};
}

// The dialog assigns the made controls by position, so a change of order here needs the same
// change there.
const ControlCell kUnsavedSaveControls[] = {
    UnsavedCell("lblFile", K::Label),
    UnsavedCell("btnSave", K::Button, "Save"),
    UnsavedCell("btnFile", K::Button, "File..."),
};

// The discard button's caption is set when the charts are shown.
const ControlCell kUnsavedCommands[] = {
    UnsavedCell("btnDiscardAll", K::Button),
    UnsavedCell("btnCancel", K::Button, "&Cancel"),
};

} // namespace

std::span<const ControlCell> UnsavedSaveControls()
{
    return kUnsavedSaveControls;
}

std::span<const ControlCell> UnsavedCommands()
{
    return kUnsavedCommands;
}

} // namespace zn
