// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace zn {

// What one copy is printed on; the dialog makes it from the chosen printer.
class PrinterPort;

// The dialog's caption while it shows a queue run's progress.
inline constexpr const char* kQueueRunCaption = "Print Queue Items";
// The caption and filter of the question for the PDF file a print goes into
// when no printer is used.
inline constexpr char kPrintPdfCaption[] = "Print into a PDF File";
inline constexpr char kPrintPdfFilter[] = "PDF files (*.pdf *.PDF)";

// A window's print request to the print dialog: its name (PrintSourceName),
// the dialog's caption and question, how one copy is printed, and how its
// output joins the print queue (none: the Queue button is disabled).
struct PrintJobRequest {
    std::string Source;
    std::string Caption = "Print";
    std::string Prompt = "Send output to printer?";
    // One copy on the printer in the colour depth chosen (2 black only,
    // 16 colour); false with the reason when it failed. `stop` ends the
    // copies after this one (a window whose printout says it is complete).
    std::function<bool(PrinterPort& port, float colourCount, std::string& error)> PrintCopy;
    std::function<bool(int copies)> Queue;
    std::function<bool()> StopAfterCopy;
    // The output opens the printer whole: a PDF file holds one copy of it.
    bool PdfHoldsOneCopy = false;
};

// Copies as typed: the text's number rounded, 1 to 99; a text that is no
// number is 1.
int CopiesFromText(const std::string& text);

// The question before a job joins the print queue, under what the queue
// holds now.
std::string QueueAddQuestion(const std::string& queueDescription);
// The message for a chosen printer the system cannot use.
std::string UnreadablePrinterMessage(const std::string& printerName);
inline constexpr char kQueueFullMessage[] =
    "The job could not be added: the print queue holds at most 32767 jobs and 32767 copies.";

// Loads the colour scheme of a slot (1 printer, 0 screen) into the
// settings, as a print switches to its scheme and back.
void LoadPrintColourScheme(int slot);

// Shows the status line of the print dialog that is printing now ("Printing
// page 2..."), trailing blanks removed; nothing when none is.
void ShowPrintStatus(const std::string& text);

// The dialog's state between its controls and the printing.
struct PrintWaitModel {
    PrintJobRequest Request;
    bool BlackOnly = false;
    int Copies = 1;
    std::string Status;
    std::string Error; // the last failure, for the message box
    bool Printing = false;
    // The dialog shows a queue run: only Cancel works, and Cancel asks the
    // run to halt instead of closing the dialog.
    bool QueueRun = false;
    // Loads a colour scheme (1 printer, 0 screen) around the copies.
    std::function<void(int slot)> LoadScheme;

    bool QueueEnabled() const { return !Printing && !QueueRun && static_cast<bool>(Request.Queue); }
    bool PrintEnabled() const { return !Printing && !QueueRun; }
    float ColourCount() const { return BlackOnly ? 2.0F : 16.0F; }
    // Prints every copy between one switch to the printer colour scheme and
    // one switch back; stops at the first failure. The copies printed.
    int PrintAll(const std::function<PrinterPort*()>& openPrinter);
    bool QueueAll();
    // Print: a printer of the system (its name) is kept in the settings for
    // the next print; a PDF file ("") of a request that opens the printer
    // whole takes one copy.
    void PrinterChosen(const std::string& printerName);
    // After the copies: the failure said, false; else the printed chime.
    bool TellPrinted() const;
    // Cancel or Escape: true when the dialog closes; in a queue run it sets
    // CancelRequest and the dialog stays.
    bool CancelPressed();
};

// Asks whether the request's copies join the print queue, under what it
// holds now, and queues them; false when the user declined or the queue
// is full (said so).
bool AskAndQueueCopies(PrintWaitModel& model);

} // namespace zn
