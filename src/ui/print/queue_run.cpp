// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/print/queue_run.h"

#include <QFileDialog>
#include <QPrinter>

#include "core/messages/messages.h"
#include "pages/print/print_queue.h"
#include "platform/message_service.h"
#include "ui/print/print_wait_dialog.h"
#include "ui/print/qprinter_port.h"
#include "ui/print/queue_print_host.h"

namespace zn {

namespace {

// The print dialog as the run's progress window: "Item n of m" as its
// prompt, only Cancel enabled.
class QueueRunHost : public QueuePrintHost {
  public:
    // The base class gets a pointer to the port and dialog_ is a reference, so both objects must
    // outlive the host.
    QueueRunHost(PrinterPort& port, PrintWaitDialog& dialog)
        : QueuePrintHost(&port), dialog_(dialog)
    {
    }
    void RunStarted() override
    {
        QueuePrintHost::RunStarted();
        dialog_.BeginQueueRun();
        dialog_.show();
    }
    void ShowProgress(const std::string& prompt) override { dialog_.SetPrompt(prompt); }
    void RunEnded() override { dialog_.EndQueueRun(); }

  private:
    PrintWaitDialog& dialog_;
};

} // namespace

void RunPrintQueue(QPrinter& printer, PrintWaitDialog& dialog)
{
    if (!ThePrintQueue || ThePrintQueue->JobCount() == 0)
        return;
    // The port is declared before the host that points to it, so it is also destroyed after it.
    QPrinterPort port(printer);
    QueueRunHost host(port, dialog);
    ThePrintQueue->PrintAll(host);
    // Finish comes after PrintAll has returned, and its false is the sign that the output was not
    // written.
    if (!port.Finish())
        ShowMessage("The PDF file could not be written.", msg::OKOnly | msg::Exclamation,
                    "Print Queue");
}

void StartPrintQueue(QWidget* parent)
{
    if (!MayStartPrintQueue())
        return;
    QString name = PreferredPrinter();
    QPrinter printer(QPrinter::HighResolution);
    if (!name.isEmpty()) {
        printer.setPrinterName(name);
        // A kept name may belong to a printer that is gone. Clearing it sends the run down the
        // same PDF path as having no printer at all.
        if (!printer.isValid())
            name.clear();
    }
    if (name.isEmpty()) {
        ShowMessage("No printer can be used: the print queue goes into a PDF file.",
                    msg::OKOnly | msg::Information, "Start Print Queue");
        const QString path =
            QFileDialog::getSaveFileName(parent, kPrintPdfCaption, {}, kPrintPdfFilter);
        // Cancelling the file dialog leaves before anything is printed, so the queue stays
        // untouched.
        if (path.isEmpty())
            return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
    }
    PrintJobRequest request;
    request.Source = "PrintQueue";
    // The dialog lives on this stack frame, which is enough because RunPrintQueue uses it only
    // until it returns.
    PrintWaitDialog dialog(request, parent);
    RunPrintQueue(printer, dialog);
}

} // namespace zn
