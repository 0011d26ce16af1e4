// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/zone_table_controls.h"

namespace zn {

namespace {

using K = ControlKind;

// Describes the zone table editor's controls as two constant tables, one for those before the
// entry list and one for those after it. ZoneEditDialog passes both to a ControlBuilder together
// with its layouts, and a cell's grid value picks the layout. The dialog then fetches the controls
// by name, or by index for the picker button, so names and order have to agree with it.
ControlCell ZoneEditCell(const char* name, ControlKind kind, int box, const char* text = "",
                         int stretch = 0, bool stretchBefore = false)
{
    return {.name = name,
            .kind = kind,
            .text = text,
            .grid = box,
            .stretch = stretch,
            .stretchBefore = stretchBefore};
}

// Enter stays in the boxes, where it checks what was typed.
ControlCell ZoneEditButton(const char* name, const char* text, int box, bool stretchBefore = false)
{
    return {.name = name,
            .kind = K::Button,
            .text = text,
            .grid = box,
            .autoDefault = false,
            .stretchBefore = stretchBefore};
}

// The captions of date, time and zone stand in this table although their boxes are in the next
// one. The dialog places this table first, which puts the captions above the boxes.
const ControlCell kZoneEditHeadControls[] = {
    ZoneEditCell("", K::Label, zebName, "Table Name"),
    ZoneEditCell("txtDesc", K::LineEdit, zebName),
    ZoneEditCell("", K::Label, zebNextTable, "Next Table"),
    ZoneEditCell("cmbTables", K::ComboBox, zebNextTable),
    ZoneEditCell("chkVerify", K::CheckBox, kPlacedByWindow,
                 "&Show verification message for dates beyond table"),
    ZoneEditCell("", K::Label, zebDate, "Start Date"),
    ZoneEditCell("", K::Label, zebTime, "Start Time"),
    ZoneEditCell("", K::Label, zebZone, "Time Zone"),
};

// The picker button is the fourth cell, index 3, and has to match kZoneEditPickerIndex when cells
// are added before it. The name "TimezoneEntry" is also what TimeZonesDialog searches for when it
// writes back its choice.
const ControlCell kZoneEditEntryControls[] = {
    ZoneEditCell("txtDate", K::LineEdit, zebDate),
    ZoneEditCell("txtTime", K::LineEdit, zebTime),
    ZoneEditCell("TimezoneEntry", K::LineEdit, zebZoneRow, "", 1),
    ZoneEditButton("", "...", zebZoneRow),
    ZoneEditButton("btnAdd", "&Add Entry", zebEntry),
    ZoneEditButton("btnDelete", "&Delete Entry", zebEntry),
    ZoneEditButton("btnSort", "&Sort Table", zebEntry),
    ZoneEditButton("btnSave", "&Save", zebBottom, true),
    ZoneEditButton("btnCancel", "&Cancel", zebBottom),
};

} // namespace

std::span<const ControlCell> ZoneEditHeadControls()
{
    return kZoneEditHeadControls;
}

std::span<const ControlCell> ZoneEditEntryControls()
{
    return kZoneEditEntryControls;
}

} // namespace zn
