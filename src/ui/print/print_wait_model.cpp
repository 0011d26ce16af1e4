// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/print/print_wait_model.h"

#include <charconv>
#include <cmath>
#include <exception>

#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "pages/print/print_routines.h"
#include "pages/print/print_state.h"
#include "pages/print/printer_port.h"
#include "platform/message_service.h"

namespace zn {

// Runs a print dialog's copies and supplies its state changes and message texts. PrinterChosen may
// cut Copies to one, so it matters only before PrintAll, which reads that count. PrintAll leaves
// its failure in Error, where TellPrinted finds it and chooses between message box and beep.
// QueueAll passes the same count to the request's queue function instead of printing.
std::string QueueAddQuestion(const std::string& queueDescription)
{
    return queueDescription + "\r\n\r\nDo you wish to add this print job to the print queue, for "
                              "printing at a later time instead of now?";
}

std::string UnreadablePrinterMessage(const std::string& printerName)
{
    return "The printer \"" + printerName +
           "\" cannot be read. Choose another printer, or print into a PDF file.";
}

// Reading stops at the first character that doesn't belong to the number, so "3 copies" gives 3.
// "2.5" rounds to 3, while "0.4", "-2" and "abc" give 1.
int CopiesFromText(const std::string& text)
{
    // The number is read the same way whatever the locale's decimal mark.
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return 1;
    const char* first = text.data() + start;
    if (*first == '+')
        ++first;
    double value = 0;
    const auto read = std::from_chars(first, text.data() + text.size(), value);
    if (read.ec != std::errc() || !std::isfinite(value))
        return 1;
    const double rounded = std::round(value);
    if (rounded < 1)
        return 1;
    // The limit is applied before the cast, so a huge value such as 1e20 never reaches an int
    // conversion that can't hold it.
    return rounded > 99 ? 99 : static_cast<int>(rounded);
}

int PrintWaitModel::PrintAll(const std::function<PrinterPort*()>& openPrinter)
{
    Error.clear();
    if (!Request.PrintCopy)
        return 0;
    PrintSourceName = Request.Source;
    PrintColourCount = ColourCount();
    Printing = true;
    if (LoadScheme)
        LoadScheme(1);
    int printed = 0;
    try {
        for (int copy = 1; copy <= Copies; ++copy) {
            // The printer is asked for anew for each copy, so a failure on the second of three
            // copies still returns 1.
            PrinterPort* port = openPrinter();
            std::string error;
            if (port == nullptr) {
                Error = "The printer could not be opened.";
                break;
            }
            if (!Request.PrintCopy(*port, ColourCount(), error)) {
                Error = error.empty() ? "The printer refused the document." : error;
                break;
            }
            ++printed;
            // Asked after the copy is counted, so the copy that ends the run is included in the
            // result.
            if (Request.StopAfterCopy && Request.StopAfterCopy())
                break;
        }
    } catch (const std::exception& e) {
        Error = std::string("Error whilst in Print\n\n") + e.what();
    }
    // Placed after the catch, so the screen scheme returns after a failed copy or a caught
    // exception too.
    if (LoadScheme)
        LoadScheme(0);
    Printing = false;
    Status.clear();
    return printed;
}

void PrintWaitModel::PrinterChosen(const std::string& printerName)
{
    if (!printerName.empty())
        ProgramSettings.PrinterName = printerName;
    else if (Request.PdfHoldsOneCopy)
        Copies = 1;
}

bool PrintWaitModel::TellPrinted() const
{
    if (!Error.empty()) {
        ShowMessage(Error, msg::OKOnly | msg::Exclamation, "Draw Error");
        return false;
    }
    SoundBeep();
    return true;
}

bool PrintWaitModel::QueueAll()
{
    PrintSourceName = Request.Source;
    return Request.Queue && Request.Queue(Copies);
}

bool PrintWaitModel::CancelPressed()
{
    // In a queue run the press only raises the flag; the run halts when it next reads it.
    if (QueueRun) {
        CancelRequest = true;
        return false;
    }
    return true;
}

} // namespace zn
