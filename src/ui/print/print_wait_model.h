#pragma once

#include <functional>
#include <string>

namespace zn {

// What one copy is printed on; the dialog makes it from the chosen printer.
class PrinterPort;

// A window's print request to the print dialog: its name, the dialog's
// caption and question, how one copy is printed, and how its output joins
// the print queue (none: the Queue button is disabled).
struct PrintJobRequest {
    std::string Source;
    std::string Caption = "Print";
    std::string Prompt = "Send output to printer?";
    // One copy on the printer in the colour depth chosen (2 black only,
    // 16 colour); false with the reason when it failed.
    std::function<bool(PrinterPort& port, float colourCount, std::string& error)> PrintCopy;
    std::function<bool(int copies)> Queue;
};

// Copies as typed: the text's number rounded, 1 to 99; a text that is no
// number is 1.
int CopiesFromText(const std::string& text);

// The dialog's state between its controls and the printing.
struct PrintWaitModel {
    PrintJobRequest Request;
    bool BlackOnly = false;
    int Copies = 1;
    std::string Status;
    std::string Error; // the last failure, for the message box
    bool Printing = false;

    bool QueueEnabled() const { return !Printing && static_cast<bool>(Request.Queue); }
    float ColourCount() const { return BlackOnly ? 2.0F : 16.0F; }
    // Prints every copy, one document each; stops at the first failure.
    // The number of copies printed.
    int PrintAll(const std::function<PrinterPort*()>& openPrinter);
    bool QueueAll();
};

} // namespace zn
