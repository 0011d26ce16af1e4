// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/print/dynamic_print.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "calc/dynamic/dynamic_report_class.h"
#include "pages/drawing/draw_context.h"
#include "pages/text/dynamic_report_lines.h"
#include "reports/text/report_task_recorder.h"

namespace zn {

namespace {

// Prints a dynamic report line by line as one portrait document, with a title, the job's header
// and column headings first, and a shorter heading repeated on each further page. Header text is
// split at CR LF pairs, and the number of its lines decides how many report lines fit on page one.
// The font must be set before the page is measured, because the lines per page depend on the text
// height. A print step is recorded only after the document has ended successfully.
int CountLineBreaks(const std::string& text)
{
    int count = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++count;
    return count;
}

// The header's second line, or empty.
std::string SecondLine(const std::string& text)
{
    const std::size_t first = text.find("\r\n");
    if (first == std::string::npos)
        return {};
    // For "A", "B" and "C" joined by CR LF, first is 1 and end is 4, so one character is taken
    // from position 3: "B". Without a second break the rest of the text is taken.
    const std::size_t end = text.find("\r\n", first + 2);
    return text.substr(first + 2, end == std::string::npos ? std::string::npos : end - first - 2);
}

// Prints one line more than there are breaks, matching the headerLines count used for paging; an
// empty header still takes one line.
void PrintHeaderLines(PrinterObject& printer, const std::string& text)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find("\r\n", start);
        printer.CurrentX = 0;
        printer.Print(text.substr(start, end == std::string::npos ? end : end - start), true);
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
}

void StartDynamicPage(PrinterObject& printer, int page, double width, const PrintOptions& options,
                      const PrintStatus& status)
{
    if (status)
        status(PrintStatusText("Printing page " + std::to_string(page) + "..."));
    PrintPageHeader(printer, page, width, options);
}

} // namespace

// Scales column edges from screen box units to the printer. With a width of 2400 and a box of 800
// the scale is 3, so a column from 100 to 180 prints from 300 to 540. A heading 90 wide then
// starts at 450 when right-aligned and at 375 when centred.
void PrintDynamicColumnHeadings(PrinterObject& printer, const DynamicColumnLayout& columns,
                                int boxWidth, double width, const PrintOptions& options)
{
    const double scale = width / std::max(1, boxWidth);
    const bool colours = options.ColourCount > 2 && options.DynColorsOn;
    const int count = std::clamp<int>(columns.Count, 0, kMaxDynamicReportColumns);
    for (int c = 1; c <= count; ++c) {
        const DynamicColumnRecord& column = columns.Columns[static_cast<std::size_t>(c)];
        const double left = std::round(scale * column.Left);
        // A column ends where the next begins, so the layout must also hold a valid Left in the
        // entry after the last column.
        const double right =
            std::round(scale * columns.Columns[static_cast<std::size_t>(c) + 1].Left);
        if (colours)
            printer.SetForeColour(0);
        std::string text;
        try {
            text = DynamicColumnHeader(column.Kind);
        } catch (const std::exception&) {
            // Only this heading stays blank; the others keep their places because each x is
            // computed from its own column.
            continue;
        }
        // Cutting comes before measuring, so alignment uses the width of the text that is really
        // printed.
        text = CutToFit(text, right - left,
                        [&printer](const std::string& t) { return printer.TextWidth(t); });
        const double textWidth = printer.TextWidth(text);
        double x = left;
        if (column.Alignment == dcaRight)
            x = right - textWidth;
        else if (column.Alignment == dcaCentred)
            x = std::round((left + right) / 2 - textWidth / 2);
        printer.CurrentX = x;
        printer.Print(text, false);
    }
    printer.EndLine();
}

PrintResult PrintDynamicReport(PrinterPort& port, DynamicReportClass& report,
                               const DynamicPrintJob& job, const PrintOptions& options,
                               const std::string& documentName, const PrintStatus& status)
{
    PrintResult result;
    PrinterObject printer(port);
    SetPrinterFont(printer, options.PrinterFont, static_cast<float>(options.FontSize), false, false,
                   0);
    if (printer.StartDocument(documentName, poPortrait)) {
        const double width = printer.ScaleWidth();
        const int perPage = DynamicLinesPerPage(printer.ScaleHeight(), printer.TextHeight());
        const int headerLines = 1 + CountLineBreaks(job.HeaderText);
        const std::string repeat = SecondLine(job.HeaderText);
        DynamicLineTarget target;
        target.BoxWidth = std::max(1, job.BoxWidth);
        target.PrinterWidth = static_cast<int>(width);
        target.FontPoints = static_cast<float>(options.FontSize);
        target.PrinterColourValue = options.ColourCount;
        int page = 1;
        StartDynamicPage(printer, page, width, options, status);
        PrintAlignedPrinterLine(printer, "DYNAMIC REPORT", 2, width);
        PrintHeaderLines(printer, job.HeaderText);
        PrintDynamicColumnHeadings(printer, job.Columns, job.BoxWidth, width, options);
        for (int n = 1; n <= report.TranLines() && !printer.Failed(); ++n) {
            if ((headerLines + n - 1) % perPage == 0) {
                ++page;
                if (!printer.NewPage())
                    break;
                printer.SetFont(options.PrinterFont, options.FontSize);
                StartDynamicPage(printer, page, width, options, status);
                printer.CurrentX = 0;
                printer.Print(repeat, true);
                PrintDynamicColumnHeadings(printer, job.Columns, job.BoxWidth, width, options);
            }
            // Asked for again on each line instead of being kept across page breaks. Without a
            // context the line stays empty.
            target.Context = port.Context();
            if (target.Context != nullptr) {
                target.Context->MoveTo(QPoint(0, static_cast<int>(printer.CurrentY)));
                std::string text;
                try {
                    DrawDynamicReport(report, dldDrawn, target, 0, report.TrIndex(n), text,
                                      job.Columns, true);
                } catch (const std::exception&) {
                    // A line that cannot be drawn prints empty; the report
                    // goes on.
                }
            }
            // Runs even when nothing was drawn, so the paper position keeps step with the line
            // number that drives the page breaks.
            printer.EndLine();
        }
        result.Pages = page;
    }
    // Also reached when the document could not be started or the loop stopped early, so the
    // outcome is taken from one place.
    result.Ok = printer.EndDocument();
    result.Error = printer.Error();
    if (!result.Ok) {
        result.Pages = 0;
        return result;
    }
    PrintTaskStep step;
    step.taskKind = kTaskKindDynamicReport;
    step.request = job.Request;
    step.date = job.Request.StartDate;
    step.chartId1 = report.RadixDynChartID();
    // A second chart is recorded only when the two ids differ, so one chart in both roles is not
    // listed twice.
    if (report.RadixPosChartID() != report.RadixDynChartID()) {
        step.chartCount = 2;
        step.chartId2 = report.RadixPosChartID();
    }
    CurrentReportTaskRecorder().RecordPrintStep(step);
    return result;
}

} // namespace zn
