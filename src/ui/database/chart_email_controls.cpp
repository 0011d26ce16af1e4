// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_email_controls.h"

namespace zn {

namespace {

using K = ControlKind;

// Fills the fields that nearly all cells of the three tables share. kPlacedByWindow leaves the
// position to the dialog's own layouts, so the order of a table decides only which widget is
// which: the dialog takes them by position, and a cell moved here must move there too.
ControlCell EmailCell(const char* name, ControlKind kind, const char* text)
{
    return {.name = name, .kind = kind, .text = text, .grid = kPlacedByWindow};
}

// Position in this table is the format index that FormatClicked and SelectedFormat use: 0, 1, 2.
const ControlCell kEmailFormatChoices[] = {
    EmailCell("chkFormat0", K::RadioButton, "Zenthra v6 or higher"),
    EmailCell("chkFormat1", K::RadioButton, "Zenthra v5"),
    EmailCell("chkFormat2", K::RadioButton, "Text File"),
};

// Suffix 0 belongs to the attached file and 1 to the mail's text. OptionOfBox looks the boxes up
// by these exact names.
const ControlCell kEmailContentBoxes[] = {
    EmailCell("chkEmailComments0", K::CheckBox, "Include chart comments"),
    EmailCell("chkEmailEvents0", K::CheckBox, "Include life events"),
    EmailCell("chkEmailComments1", K::CheckBox, "Include chart comments"),
    EmailCell("chkEmailEvents1", K::CheckBox, "Include life events"),
    EmailCell("chkEmailText", K::CheckBox, "Write chart details as text in body of email"),
};

// btnOK is written out because EmailCell has no parameter for isDefault.
const ControlCell kEmailDialogFoot[] = {
    EmailCell("chkPrompt", K::CheckBox, "Show me this dialog each time I send charts by email"),
    EmailCell("", K::Label, "Notes"),
    EmailCell("lblInfo", K::Label, ""),
    {.name = "btnOK", .kind = K::Button, .text = "OK", .grid = kPlacedByWindow, .isDefault = true},
    EmailCell("btnCancel", K::Button, "Cancel"),
};

} // namespace

std::span<const ControlCell> EmailFormatChoices()
{
    return kEmailFormatChoices;
}

std::span<const ControlCell> EmailContentBoxes()
{
    return kEmailContentBoxes;
}

std::span<const ControlCell> EmailDialogFoot()
{
    return kEmailDialogFoot;
}

} // namespace zn
