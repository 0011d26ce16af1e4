// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/designer/object_properties_controls.h"

namespace zn {

namespace {

// Supplies the table of controls under the property list. PropertiesButton makes the three buttons
// alike, with autoDefault off so that Enter stays with the edit box; first puts the stretch before
// Save, which moves Save and Cancel to the right.
ControlCell PropertiesButton(const char* name, const char* text, int box, bool first = false)
{
    return {.name = name,
            .kind = ControlKind::Button,
            .text = text,
            .grid = box,
            .autoDefault = false,
            .stretchBefore = first};
}

const ControlCell kObjectPropertiesCells[] = {
    {.name = "", .kind = ControlKind::Label},
    {.name = "cmbProperty", .kind = ControlKind::EditableComboBox, .grid = kPropertiesEditRow},
    PropertiesButton("btnMore", " >", kPropertiesEditRow),
    PropertiesButton("btnSave", "&Save", kPropertiesButtonRow, true),
    PropertiesButton("btnCancel", "&Cancel", kPropertiesButtonRow),
};

} // namespace

std::span<const ControlCell> ObjectPropertiesControls()
{
    return kObjectPropertiesCells;
}

} // namespace zn
