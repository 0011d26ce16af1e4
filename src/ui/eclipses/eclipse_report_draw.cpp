// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/eclipses/eclipse_report_draw.h"

#include <cmath>

#include "calc/aspects/aspect_set.h"
#include "core/basic/vb.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/values/zodiac_text.h"
#include "pages/fonts/glyph_set.h"
#include "pages/print/printer_object.h"
#include "ui/common/number_marks.h"
#include "ui/eclipses/eclipse_find_model.h"

namespace zn {

namespace {

// Draws the eclipse report's captions, rows and aspect lines through a DeviceWrapper, and prints
// the whole report as one document. The drawing routines start at the device's current y and move
// it on past what they drew, so a caller stacks them by order of calls: captions, then for each
// eclipse its row and its aspect lines. On the printer they restore the unrounded PrinterY before
// stepping on, so rounding does not add up down the page. PrintEclipseReport works with two
// cursors, the PrinterObject's for the page heading and the DeviceWrapper's for the table, and
// hands the y from one to the other on each page.
int Scaled(int bound, double factor)
{
    return RoundEven(bound * factor);
}

// One text centred (or left-aligned) in a box of the current line.
void PrintInBox(DeviceWrapper& d, int left, int right, int y, int height, const std::string& text,
                int alignment)
{
    // The box is set before the clip is prepared, and the clip is released after the text, so that
    // an overlong text cannot run into the next cell and the clip does not outlast this cell.
    d.SetDrawingBox(left, y, right, y + height);
    d.PrepareClip();
    d.SetCurrentY(y);
    if (d.IsPrinter())
        d.SetPrinterY(y);
    d.PrintString(text, alignment);
    d.ReleaseClip();
}

// Prints aspect, point and orb as three cells on one line. An aspect or point number outside its
// table leaves that cell blank, and the orb is still printed.
void DrawAspectLine(DeviceWrapper& d, const EclipseAspect& a, const std::array<int, 4>& stops,
                    const EclipseReportLook& look, double height)
{
    // The height limit holds for the screen only. A line that is skipped does not move y, so the
    // remaining lines of the same eclipse are skipped too.
    if (d.IsScreen() && d.CurrentY() >= height)
        return;
    const double y = d.IsPrinter() ? d.PrinterY() : d.CurrentY();
    const int lineHeight = RoundEven(d.TextHeight("X"));
    const int top = static_cast<int>(std::lround(y));
    d.SetFont(true, "");
    // Aspect.
    std::string aspectText;
    std::int32_t aspectColour = 0;
    // Aspect numbers are 1-based, up to and including Count; the check guards the record lookup.
    if (a.aspect >= 1 && a.aspect <= CurrentAspectSet.Count) {
        const AspectRecord& r = CurrentAspectSet.Record(a.aspect);
        aspectText = look.glyphs ? r.Glyph : TrimTrailingBlanks(r.Abbreviation.substr(0, 4));
        aspectColour = r.Colour;
    }
    d.SetForeColor(look.colours, aspectColour);
    PrintInBox(d, stops[0], stops[1], top, lineHeight, aspectText, 2);
    // Point.
    std::string pointText;
    std::int32_t pointColour = 0;
    // Point 0 stands for the fixed position of the search: it shows as a longitude in the colour
    // of its sign, not as a name from the point tables.
    if (a.point == 0) {
        pointColour = SignColours[static_cast<size_t>(SignOfLongitude(look.fixedPosition))];
        pointText = FormatSignedDMS(look.fixedPosition, look.glyphs ? 2 : 1, 2, VbFalse, VbTrue,
                                    VbFalse, VbFalse, VbFalse, VbTrue);
    } else if (a.point >= 1 && a.point <= 100) {
        pointColour = PointColours[static_cast<size_t>(a.point)];
        // Without a loaded glyph set the abbreviation is used even when glyphs are switched on.
        pointText = look.glyphs && TheGlyphSet
                        ? TheGlyphSet->Point(a.point)
                        : TrimTrailingBlanks(PointAbbreviations[static_cast<size_t>(a.point)]);
    }
    d.SetForeColor(look.colours, pointColour);
    PrintInBox(d, stops[1], stops[2], top, lineHeight, pointText, 2);
    // Orb.
    d.SetFont(true, "");
    d.SetForeColor(false, 0);
    PrintInBox(d, stops[2], stops[3], top, lineHeight, "Orb " + DegMinText(a.orb), 0);
    // Printing the cells may have moved y, so the line's start is put back before PrintLine steps
    // down from it.
    if (d.IsPrinter())
        d.SetPrinterY(y);
    else
        d.SetCurrentY(top);
    d.PrintLine();
}

} // namespace

void DrawColumnCaptions(DeviceWrapper& d, const EclipseReportLook& look)
{
    // With nothing found y stays where it is, so no gap is left for the captions.
    if (look.found < 1 || look.columns == nullptr)
        return;
    const double factor = d.ScaleFactor();
    const double blank = d.TextWidth(" ");
    const double y = d.IsPrinter() ? d.PrinterY() : d.CurrentY();
    const double line = d.TextHeight("X");
    const int top = static_cast<int>(std::lround(y));
    const int lineHeight = RoundEven(line);
    d.SetForeColor(false, 0);
    for (int k = 1; k <= look.columns->Count(); ++k) {
        const auto c = look.columns->Column(k);
        // Column k runs from bounds[k] to bounds[k + 1], so three columns need five elements,
        // counting the unused element 0. A column without a right bound is left out.
        if (!c->Show() || static_cast<size_t>(k) + 1 >= look.bounds.size())
            continue;
        // One blank is kept free on each side. Bounds 100 and 160 at factor 2 with a blank of 8
        // give a box from 208 to 312; a column too narrow for both blanks is skipped below.
        const int left = RoundEven(look.bounds[static_cast<size_t>(k)] * factor + blank);
        const int right = RoundEven(look.bounds[static_cast<size_t>(k) + 1] * factor - blank);
        if (left >= right)
            continue;
        // The first caption's box is two lines high, while the second caption starts one line down
        // in a box of its own.
        PrintInBox(d, left, right, top, lineHeight * 2, c->ShortDescription1(), c->Alignment());
        const std::string second = c->ShortDescription2();
        if (!second.empty() && (c->ColumnType() != 9 || look.hasLunar))
            PrintInBox(d, left, right, top + lineHeight, lineHeight, second, c->Alignment());
    }
    // Both lines are stepped over even when no column has a second caption, so the rows start at
    // the same distance.
    if (d.IsPrinter())
        d.SetPrinterY(y + 2 * line);
    else
        d.SetCurrentY(top + 2 * lineHeight);
}

void DrawEclipseRow(DeviceWrapper& d, const EclipseEntry& entry, bool selected,
                    const EclipseReportLook& look)
{
    if (look.columns == nullptr)
        return;
    const bool screen = d.IsScreen();
    const int top = d.CurrentY();
    // The printer's y is kept as a fraction beside the whole-number top, and is put back for each
    // cell and again at the end of the row.
    const double y = d.IsPrinter() ? d.PrinterY() : top;
    if (screen) {
        if (top > look.screenHeight)
            return;
        // The band is painted before the cells because it is filled and would cover their text. An
        // unselected row is filled too, with the control's background, which wipes an earlier
        // selection.
        d.DrawBox(0, top, look.rowWidth, top + look.rowHeight,
                  selected ? kSelectedRowColour : d.ScreenControl().BackColour, true);
    }
    const int lineHeight = RoundEven(d.TextHeight("X"));
    d.SetForeColor(false, 0);
    d.SetFont(true, "");
    const double factor = d.ScaleFactor();
    for (int k = 1; k <= look.columns->Count(); ++k) {
        const auto c = look.columns->Column(k);
        if (!c->Show() || static_cast<size_t>(k) + 1 >= look.bounds.size())
            continue;
        const int left = Scaled(look.bounds[static_cast<size_t>(k)], factor);
        const int right = Scaled(look.bounds[static_cast<size_t>(k) + 1], factor);
        if (left >= right)
            continue;
        std::string text = entry.TextDataIn(c->ColumnType(), look.glyphs);
        // Gamma and the magnitudes are decimals the reader sees in the
        // desktop's own form; the list's exports keep the point.
        if (c->ColumnType() >= 8 && c->ColumnType() <= 10)
            text = ShownNumberText(text, look.decimalMark);
        // Selection shows on the screen only, and there it takes precedence over the sign colour;
        // a printed row keeps its normal colours.
        if (selected && screen) {
            d.SetForeColor(false, 0);
            d.SetPenColour(0xFFFFFF);
        } else if (c->ColumnType() == 5 && look.colours) {
            d.SetForeColor(true,
                           SignColours[static_cast<size_t>(SignOfLongitude(entry.Position()))]);
        } else {
            d.SetForeColor(false, 0);
        }
        // The box has to be set before TrimToFitBox, which is given no width of its own.
        d.SetDrawingBox(left, top, right, top + lineHeight);
        if (d.IsPrinter())
            text = d.TrimToFitBox(text, true);
        d.PrepareClip();
        d.SetCurrentY(top);
        if (d.IsPrinter())
            d.SetPrinterY(y);
        d.PrintString(text, c->Alignment());
        d.ReleaseClip();
    }
    if (d.IsPrinter())
        d.SetPrinterY(y);
    else
        d.SetCurrentY(top);
    d.PrintLine();
}

// An aspect box 300 wide on the screen gives the stops 30, 84, 180 and 270.
std::array<int, 4> AspectStops(const DeviceWrapper& d, double width)
{
    const std::array<double, 4> f = d.IsPrinter() ? std::array<double, 4>{0.05, 0.09, 0.14, 0.9}
                                                  : std::array<double, 4>{0.1, 0.28, 0.6, 0.9};
    std::array<int, 4> stops{};
    for (size_t i = 0; i < f.size(); ++i)
        stops[i] = RoundEven(f[i] * width);
    return stops;
}

void DrawEclipseAspects(DeviceWrapper& d, const EclipseEntry& entry,
                        const std::array<int, 4>& stops, const EclipseReportLook& look,
                        double height)
{
    for (const EclipseAspect& a : entry.Aspects())
        DrawAspectLine(d, a, stops, look, height);
}

// Once StartDocument has been called, each way out of this function goes through EndDocument, also
// when the start or the painter fails.
PrintResult PrintEclipseReport(PrinterPort& port, const EclipseSet& set, const EclipsePrintJob& job,
                               const PrintOptions& options, const PrintStatus& status)
{
    PrintResult result;
    PrinterObject printer(port);
    SetPrinterFont(printer, options.PrinterFont, static_cast<float>(options.FontSize), false, false,
                   0);
    if (!printer.StartDocument("Eclipse Report", poPortrait)) {
        result.Error = printer.Error();
        printer.EndDocument();
        return result;
    }
    DeviceWrapper d;
    d.SetFonts(job.fonts);
    d.SetBold(job.bold);
    ScreenPicture screen;
    screen.ScaleWidth = std::max(1, job.screenWidth);
    d.SetScreenControl(screen);
    d.SetPrinterPainter(port.Painter());
    d.PrepareToWriteTo(DeviceWrapper::kPrinter);
    if (port.Painter() == nullptr || !d.PrinterWorking()) {
        printer.Fail("The printer cannot be drawn on.");
        result.Ok = printer.EndDocument();
        result.Error = printer.Error();
        return result;
    }
    d.PreparePrinter(false, job.margins);
    const double width = d.PrinterPageWidth();
    // At least one line per page is assumed, so a very short page cannot make the limit zero or
    // negative.
    const int perPage = std::max(1, d.PrinterLinesPerPage() - 5);
    // The look is copied because its count is replaced by that of the printed set, which decides
    // whether captions are drawn.
    EclipseReportLook look = job.look;
    look.found = set.Count();
    const std::array<int, 4> stops = AspectStops(d, width);

    const std::vector<std::string> headerLines = SearchHeaderLines(job.header);
    int page = 1;
    // Takes the page number by reference, so page must be raised before the call.
    auto startPage = [&](bool first) {
        if (status)
            status("Printing page " + std::to_string(page) + "...");
        printer.SetFont(options.PrinterFont, options.FontSize);
        printer.CurrentX = 0;
        printer.CurrentY = 0;
        PrintPageHeader(printer, page, width, options);
        PrintAlignedPrinterLine(printer, "Eclipse Report", 2, width);
        if (first) {
            for (const std::string& line : headerLines)
                printer.Print(line, true);
            printer.EndLine();
        }
        d.SetFont(false, "");
        // The header was written with the PrinterObject's cursor; the captions and rows go on from
        // there with the DeviceWrapper's.
        d.SetPrinterY(printer.CurrentY);
        DrawColumnCaptions(d, look);
    };
    startPage(true);
    int used = static_cast<int>(headerLines.size()) + 1;
    for (int i = 1; i <= set.Count() && !printer.Failed(); ++i) {
        const EclipseEntry& e = *set.Eclipse(i);
        const int lines = 1 + (job.aspects ? static_cast<int>(e.Aspects().size()) : 0);
        // With 60 lines to a page the limit is 55. Four header lines make used 5, and eclipses of
        // 7 lines each bring it to 54 after seven; the eighth would reach 61 and starts a new
        // page, where used is 7.
        if (used + lines > perPage) {
            ++page;
            if (!printer.NewPage())
                break;
            // The wrapper is prepared again for the new page before anything is drawn on it.
            d.PreparePrinter(false, job.margins);
            startPage(false);
            used = lines;
        } else {
            used += lines;
        }
        DrawEclipseRow(d, e, set.Selected(i), look);
        if (job.aspects)
            DrawEclipseAspects(d, e, stops, look, 0);
    }
    result.Pages = page;
    // The error is read after EndDocument so that a failure in closing the document is reported
    // too; a failed job counts no pages.
    result.Ok = printer.EndDocument();
    result.Error = printer.Error();
    if (!result.Ok)
        result.Pages = 0;
    return result;
}

} // namespace zn
