// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/print/print_routines.h"

#include <algorithm>
#include <cmath>

#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "pages/text/report_lines.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_task_recorder.h"
#include "reports/text/text_report_dispatch.h"

namespace zn {

namespace {

// Turns a closed report buffer into a paged document and supplies the header, alignment, cutting
// and line count helpers for it. PrintTextReport sets the font, starts the document, works out the
// lines per page, then prints page headers and report lines until the lines run out or the printer
// fails. The PrinterObject carries the position and the error from one call to the next. Line
// counts divide page height by text height: 800 over 12 gives 66 whole lines, or 63 with 3
// reserved, and the result is at least 1 even for heights that cannot be divided.
int LinesOnPage(double pageHeight, double textHeight, int reserved)
{
    if (textHeight <= 0 || !std::isfinite(pageHeight / textHeight))
        return 1;
    const double whole = std::floor(pageHeight / textHeight);
    return static_cast<int>(std::clamp(whole - reserved, 1.0, 1e6));
}

// Start of the UTF-8 character before byte `end`.
std::size_t PreviousCharacter(const std::string& text, std::size_t end)
{
    // `end` must be at least 1, as 0 would wrap around. UTF-8 continuation bytes have 10 as their
    // top two bits, so the loop steps back over them to the byte that begins the character.
    std::size_t at = end - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

void StartPage(PrinterObject& printer, int page, double width, const PrintOptions& options,
               const PrintStatus& status)
{
    if (status)
        status(PrintStatusText("Printing page " + std::to_string(page) + "..."));
    PrintPageHeader(printer, page, width, options);
}

} // namespace

void SoundBeep()
{
    BeepIfSoundsOn();
}

void PlayReadySound()
{
    if (SoundsOn())
        PlaySoundFile(FolderPaths[fpProgram] + "sparkle.wav");
}

int ReportLinesPerPage(double pageHeight, double textHeight)
{
    return LinesOnPage(pageHeight, textHeight, 3);
}

int DynamicLinesPerPage(double pageHeight, double textHeight)
{
    return LinesOnPage(pageHeight, textHeight, 5);
}

std::string PrintStatusText(const std::string& text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string GraphicEphemerisDocumentName(const std::string& productName)
{
    std::string name = productName + " - Graphic Ephemeris";
    // The limit counts bytes. The suffix takes 20, so a product name of up to 11 bytes is never
    // cut. In a longer name, a two-byte character at bytes 30 and 31 is dropped whole, leaving 30
    // bytes.
    if (name.size() > 31) {
        std::size_t end = 32;
        do
            end = PreviousCharacter(name, end);
        while (end > 31);
        name.resize(end);
    }
    return name;
}

std::string CutToFit(const std::string& text, double width,
                     const std::function<double(const std::string&)>& measure)
{
    // The uncut text is measured first, so a text that fits never gets the dots.
    if (measure(text) <= width)
        return text;
    std::size_t end = text.size();
    while (true) {
        const std::string cut = text.substr(0, end) + "..";
        if (measure(cut) <= width)
            return cut;
        // Tested after measuring, so ".." alone is still tried: "abc" goes through "abc..",
        // "ab..", "a.." and "..".
        if (end == 0)
            return {};
        end = PreviousCharacter(text, end);
    }
}

void PrintAlignedPrinterLine(PrinterObject& printer, const std::string& text, int alignment,
                             double width)
{
    // The width depends on the font in force, so font and bold must be set before the call. In a
    // width of 500, a text 100 wide starts at 400 when right aligned and at 200 when centred;
    // alignments other than 1 and 2 start at 0.
    const double textWidth = printer.TextWidth(text);
    if (alignment == 1)
        printer.CurrentX = width - textWidth;
    else if (alignment == 2)
        printer.CurrentX = std::round(width / 2 - textWidth / 2);
    else
        printer.CurrentX = 0;
    printer.Print(text, true);
}

void PrintPageHeader(PrinterObject& printer, int page, double width, const PrintOptions& options)
{
    printer.SetBold(true);
    // Each aligned print moves down a line, so y is put back to `top` to keep the three parts on
    // one row. The header takes two lines in all, its own and the empty one.
    const double top = printer.CurrentY;
    printer.CurrentY = top;
    PrintAlignedPrinterLine(printer, options.DateText, 0, width);
    printer.CurrentY = top;
    PrintAlignedPrinterLine(printer, options.ProductName + " " + options.VersionText, 2, width);
    printer.CurrentY = top;
    PrintAlignedPrinterLine(printer, "Page " + std::to_string(page), 1, width);
    printer.CurrentX = 0;
    // Bold goes off before the line ends, so the empty line has the height of the regular font.
    printer.SetBold(false);
    printer.EndLine();
}

void PrintReportLine(PrinterObject& printer, const ReportLineBuffer& buffer, int line, double width,
                     const PrintOptions& options)
{
    const auto fontOf = [&](std::int16_t kind) -> const std::string& {
        // Kinds outside 1 to 3 fall back to the first font, which keeps the index within the known
        // kinds.
        const int index = kind >= 1 && kind <= 3 ? kind : 1;
        return buffer.ReportFont[static_cast<std::size_t>(index)];
    };
    const bool colours = options.ColourCount > 2 && options.ColorsOn;
    for (std::int32_t s = buffer.FirstSegment(line); s < buffer.EndSegment(line); ++s) {
        const auto i = static_cast<std::size_t>(s);
        const std::string& font = fontOf(buffer.SegFont[i]);
        if (!font.empty() && printer.FontName() != font)
            printer.SetFont(font, printer.FontSize());
        if (colours && printer.ForeColour() != buffer.SegColor[i])
            printer.SetForeColour(buffer.SegColor[i]);
        // SegX is a fraction of the width: 0.25 of 600 starts at 150. A negative value leaves
        // CurrentX where the previous segment ended.
        if (buffer.SegX[i] >= 0)
            printer.CurrentX = buffer.SegX[i] * width;
        // Glyph codes are bytes of the glyph font, not text: they print as
        // the glyph map draws them on screen.
        printer.Print(ReportSegmentText(buffer.SegText[i], buffer.SegFont[i]).toStdString(), false);
    }
    // EndLine moves down by the height of the font in force, so going back to the font of segment
    // 1 keeps the line spacing even after a line that ended in another font.
    if (buffer.SegmentCount > 0) {
        const std::string& first = fontOf(buffer.SegFont[1]);
        if (!first.empty() && printer.FontName() != first)
            printer.SetFont(first, printer.FontSize());
    }
    printer.EndLine();
}

PrintResult PrintTextReport(PrinterPort& port, const ReportLineBuffer& buffer,
                            const PrintOptions& options, const std::string& documentName,
                            const PrintStatus& status)
{
    PrintResult result;
    // Refused before the printer is touched, so no document is started for an open or empty
    // buffer.
    if (!buffer.Closed || buffer.LineCount < 1) {
        result.Error = "There is no report to print.";
        return result;
    }
    PrinterObject printer(port);
    SetPrinterFont(printer, options.PrinterFont, static_cast<float>(options.FontSize), false, false,
                   0);
    if (printer.StartDocument(documentName, poPortrait)) {
        const double width = printer.ScaleWidth();
        // Measured only after StartDocument, which hands the font chosen above to the port; the
        // page breaks depend on this height.
        const int perPage = ReportLinesPerPage(printer.ScaleHeight(), printer.TextHeight());
        int page = 1;
        StartPage(printer, page, width, options, status);
        // The report's last lines are printed even when they begin a page:
        // a printout that drops its end would look finished.
        for (std::int32_t line = 1; line <= buffer.LineCount && !printer.Failed(); ++line) {
            if ((line - 1) % perPage == 0 && line > 1) {
                ++page;
                // After a failed page change the line below draws nothing, and the loop ends at
                // its next check.
                if (printer.NewPage())
                    StartPage(printer, page, width, options, status);
            }
            PrintReportLine(printer, buffer, line, width, options);
        }
        result.Pages = page;
    }
    result.Ok = printer.EndDocument();
    result.Error = printer.Error();
    if (!result.Ok) {
        result.Pages = 0;
        return result;
    }
    // Reached only after the document has finished, so an abandoned print leaves no step.
    PrintTaskStep step;
    step.taskKind = kTaskKindTextReport;
    step.report = TextReportStepNow(kTaskActionPrint, options.Report);
    step.chartCount = step.report.chartCount;
    step.chartId1 = step.report.chartId1;
    step.chartId2 = step.report.chartId2;
    CurrentReportTaskRecorder().RecordPrintStep(step);
    return result;
}

} // namespace zn
