// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/dyn_columns_dialog.h"

#include "ui/common/dialog_state.h"

namespace zn {

// Loads a column layout into the chooser's model, fills the list from it and runs the dialog
// modally, with the shared DialogCancelled flag carrying the outcome back.
DynColumnsDialog::DynColumnsDialog(DynamicColumnLayout& layout, QWidget* parent)
    : OrderedChoiceDialog(model_, "frmDynColumns", QSize(320, 440), parent)
{
    model_.Form_Load(layout);
    FromModel();
}

bool RunDynColumnsDialog(DynamicColumnLayout& layout, QWidget* parent)
{
    DialogCancelled = false;
    DynColumnsDialog dialog(layout, parent);
    dialog.exec();
    return !DialogCancelled;
}

} // namespace zn
