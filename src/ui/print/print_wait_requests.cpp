// SPDX-License-Identifier: AGPL-3.0-or-later
// How a window's print request reaches a print dialog: the one installed,
// and the job the program's dialog makes of a listing's request.
#include "ui/print/dialog_print_wait.h"

#include <string>
#include <utility>

#include "platform/seam.h"
#include "ui/print/page_print.h"

namespace zn {

namespace {

Seam<PrintWait, PreviewPrintWait> dialog;

} // namespace

void InstallPrintWait(std::shared_ptr<PrintWait> implementation)
{
    dialog.Install(std::move(implementation));
}

PrintWait& CurrentPrintWait()
{
    return dialog.Current();
}

PrintJobRequest PrintJobOfWaitRequest(const PrintWaitRequest& request)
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
    return job;
}

} // namespace zn
