// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/print/dialog_print_wait.h"

#include <QApplication>

#include "ui/print/page_print.h"
#include "ui/print/print_wait_dialog.h"

namespace zn {

void DialogPrintWait::Show(const PrintWaitRequest& request)
{
    PrintJobRequest job;
    job.Source = request.Requester;
    job.Caption = request.Caption;
    job.Prompt = request.Text;
    job.PdfHoldsOneCopy = true;
    job.PrintCopy = [paint = request.Paint, caption = request.Caption](PrinterPort& port, float,
                                                                       std::string& error) {
        return paint && PrintOnWholeDevice(port, "Zenthra - " + caption, paint, error);
    };
    ShowPrintWait(job, QApplication::activeWindow());
}

} // namespace zn
