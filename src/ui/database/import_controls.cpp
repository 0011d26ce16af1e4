// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/import_controls.h"

namespace zn {

namespace {

using K = ControlKind;

// Holds the control tables of the import window and hands them out as spans over static arrays. A
// cell gives name, kind and caption, while the place comes from the window's own layouts. The
// window binds its widget pointers to the cells by position, so the order here and there must
// agree.
ControlCell ImportCell(const char* name, ControlKind kind, const char* text = "")
{
    return {.name = name, .kind = kind, .text = text, .grid = kPlacedByWindow};
}

const ControlCell kImportListControls[] = {
    ImportCell("", K::Label, "Where to import from"), ImportCell("List1", K::ListBox),
    ImportCell("", K::Label, "What to import"),       ImportCell("lstWhatToImport", K::ListBox),
    ImportCell("btnAll", K::Button, "&All On"),       ImportCell("btnNone", K::Button, "All &Off"),
    ImportCell("", K::Label, "Import options"),
};

// A radio button's position is the number the window stores in ImportModel::Existing, which Import
// passes on as the copy rule; reordering these cells would change what each choice does.
const ControlCell kImportExistingChoices[] = {
    ImportCell("optExisting0", K::RadioButton, "Rename and keep existing files"),
    ImportCell("optExisting1", K::RadioButton, "Prompt me for each (skip/overwrite)"),
    ImportCell("optExisting2", K::RadioButton, "Overwrite existing files"),
    ImportCell("optExisting3", K::RadioButton, "Only import files with different names"),
    ImportCell("MergeCharts", K::CheckBox, "Merge Chart files with the same name"),
};

const ControlCell kImportCommands[] = {
    ImportCell("btnImport", K::Button, "&Import"),
    ImportCell("btnCancel", K::Button, "&Cancel"),
};

} // namespace

std::span<const ControlCell> ImportListControls()
{
    return kImportListControls;
}

std::span<const ControlCell> ImportExistingChoices()
{
    return kImportExistingChoices;
}

std::span<const ControlCell> ImportCommands()
{
    return kImportCommands;
}

} // namespace zn
