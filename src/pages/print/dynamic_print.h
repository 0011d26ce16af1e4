// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "calc/dynamic/dynamic_columns.h"
#include "calc/dynamic/dynamic_request.h"
#include "pages/print/print_routines.h"

namespace zn {

class DynamicReportClass;

// What a dynamic report prints with besides its lines, taken by the caller:
// the header text (lines joined by CR LF), the column set and the width of
// the report box the column positions are measured in, and the request the
// report was made from (for a recorded task step).
struct DynamicPrintJob {
    std::string HeaderText;
    DynamicColumnLayout Columns;
    int BoxWidth = 1;
    DynamicRequestBlock Request;
};

// The column headings row on the printer: each heading between its column's
// edges scaled from report box units to the printable width, placed by the
// column's alignment and cut with ".." to fit (nothing when even ".." does
// not fit), in black; then the line ends.
void PrintDynamicColumnHeadings(PrinterObject& printer, const DynamicColumnLayout& columns,
                                int boxWidth, double width, const PrintOptions& options);

// The whole dynamic report as one document of pages: the page header,
// "DYNAMIC REPORT", the header text and the column headings on the first
// page; on the next ones the page header, the header's second line and the
// headings again; five lines fewer than the page holds are report lines. A
// line that cannot be drawn prints empty; a failing step of the printer
// abandons the document. With task recording on, the print is recorded as a
// step of the dynamic report kind.
PrintResult PrintDynamicReport(PrinterPort& port, DynamicReportClass& report,
                               const DynamicPrintJob& job, const PrintOptions& options,
                               const std::string& documentName, const PrintStatus& status = {});

} // namespace zn
