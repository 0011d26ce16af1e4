// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/settings/report_settings.h"
#include "pages/print/printer_object.h"

namespace zn {

struct ReportLineBuffer;

// The settings printing reads, taken once by the caller.
struct PrintOptions {
    std::string PrinterFont = "Default"; // the report font of the printer
    int FontSize = 10;                   // "RepFontSize", 6 to 14
    bool ColorsOn = true;                // "RepColorsOn"
    bool DynColorsOn = true;             // "DynColorsOn"
    int ColourCount = 16;                // the print dialog's colour depth; 2 black and white
    std::string DateText;                // today, as the page header shows it
    std::string ProductName = "Zenthra";
    std::string VersionText;
    // The report settings a printed text report records with its task step.
    ReportSettings Report;
};

// The information beep at the end of a print, and the chime of the print
// dialog ("sparkle.wav" of the program folder); both only with sounds on.
void SoundBeep();
void PlayReadySound();

// Receives "Printing page n..." as the pages start.
using PrintStatus = std::function<void(const std::string&)>;

// What came of a document: false with the reason when a step failed and the
// document was abandoned.
struct PrintResult {
    bool Ok = false;
    int Pages = 0;
    std::string Error;
};

// Lines that fit under the page header of a text report (three lines
// fewer than the page holds) and of a dynamic report (five fewer); at
// least 1 on any page.
int ReportLinesPerPage(double pageHeight, double textHeight);
int DynamicLinesPerPage(double pageHeight, double textHeight);

// The status line's text, trailing blanks removed.
std::string PrintStatusText(const std::string& text);

// The name of the graphic ephemeris document, at most 31 characters.
std::string GraphicEphemerisDocumentName(const std::string& productName);

// A text too wide for `width`, cut to its longest start that fits followed
// by ".."; empty when even ".." does not fit. Cuts fall between UTF-8
// characters.
std::string CutToFit(const std::string& text, double width,
                     const std::function<double(const std::string&)>& measure);

// One line aligned in the width (0 left, 1 right, 2 centred) at the
// current y, ending the line.
void PrintAlignedPrinterLine(PrinterObject& printer, const std::string& text, int alignment,
                             double width);

// The header of a report page: the date on the left, the product and its
// version centred, "Page n" on the right, in bold, then an empty line.
void PrintPageHeader(PrinterObject& printer, int page, double width, const PrintOptions& options);

// One line of the report buffer: each segment in its kind's font, at its
// position (negative: after the previous segment), coloured only when the
// printer prints colours and report colours are on.
void PrintReportLine(PrinterObject& printer, const ReportLineBuffer& buffer, int line, double width,
                     const PrintOptions& options);

// The whole closed report buffer as pages with their headers, as one
// document. A failing step abandons the document. A finished print is
// recorded as a text report step when tasks are being recorded.
PrintResult PrintTextReport(PrinterPort& port, const ReportLineBuffer& buffer,
                            const PrintOptions& options, const std::string& documentName,
                            const PrintStatus& status = {});

} // namespace zn
