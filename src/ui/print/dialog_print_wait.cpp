// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/print/dialog_print_wait.h"

#include <QApplication>

#include "ui/print/print_wait_dialog.h"

namespace zn {

// Turns a listing's request into a print job and runs the print dialog over the active window.
void DialogPrintWait::Show(const PrintWaitRequest& request)
{
    ShowPrintWait(PrintJobOfWaitRequest(request), QApplication::activeWindow());
}

} // namespace zn
