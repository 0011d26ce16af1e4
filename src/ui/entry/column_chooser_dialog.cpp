// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/column_chooser_dialog.h"

namespace zn {

// Loads the rows from the present layout before FromModel puts them into the controls.
ColumnChooserDialog::ColumnChooserDialog(QWidget* parent)
    : OrderedChoiceDialog(model_, "frmColumns", QSize(300, 380), parent)
{
    model_.Form_Load();
    FromModel();
}

} // namespace zn
