// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pages/drawing/draw_colour.h"
#include "pages/drawing/font_request.h"
#include "ui/print/print_wait_model.h"

namespace zn {

class DynamicReportClass;

// What the dynamic events report window's commands do to the program's
// report and settings, without the window.

// The program's dynamic report, made on first use.
DynamicReportClass& ProgramDynamicReport();

// The buttons by the names tests and other windows reach them by ("Print",
// "Copy", "Export", "Map", "Info", "View", "New", "Quit", "Cancel"): their
// place in kDynamicViewButtonRows, -1 for another name.
int DynamicViewButtonIndex(const std::string& name);

// The "Report Style" switches, which the eclipse list window shares.
struct DynamicStyleSwitches {
    bool glyphs = false;
    bool colours = false;
    bool bold = false;
};
DynamicStyleSwitches CurrentDynamicStyleSwitches();
void SetDynamicStyleSwitches(const DynamicStyleSwitches& switches);

// Sorts the program's report by sort key `key`, which becomes the stored
// sort; events are grouped by the period and unit `grouping` gives (the
// report request's when unset). A sort that fails leaves the order.
void SortProgramDynamicReport(int key, const std::function<std::pair<int, int>()>& grouping);
// The chart columns the run needs, put back after the column chooser.
void RestoreDynamicRunColumns();
// Line 1.. of the program's report deleted; false when it could not be.
bool DeleteDynamicReportLine(int line);
// "Interps &Report.." with no exporter installed: the interpretations of
// every item, written whole to the reports folder and only then opened in
// the word processor.
void ExportProgramDynamicInterps();

// The report's colours on the screen: the background of the settings and
// the text colour that contrasts with it.
DrawColour DynamicReportBackColour();
DrawColour DynamicReportForeColour();
// The report font on the screen: the standard screen font at its size, at a
// resolution.
inline constexpr float kDynamicScreenPoints = 9;
FontRequest DynamicScreenFont(int pixelsPerInch);
// The printed report's face: the printer font of the font manager, the
// standard printer font without one; and the font at `points` at a
// printer's vertical resolution.
std::string DynamicPrinterFace();
FontRequest DynamicPrinterFont(float points, int pixelsPerInchY);
// The report font's height in pixels at a resolution, for `points`.
int DynamicFontPixels(double points, int pixelsPerInch);
// The printed report's font size: the report font size of the settings, 9
// points when none is set.
float DynamicPrintPoints();
// Where the printed report stands on a page of `horzRes` by `vertRes`
// printer pixels, by the page margins of the settings.
struct DynamicPrintFrame {
    int left = 0;
    int top = 0;
    int width = 0;
};
DynamicPrintFrame DynamicPrintFrameOf(int horzRes, int vertRes);
// The lines of the report header as printed: the text cut at each CR LF.
std::vector<std::string> DynamicHeaderLines(const std::string& headerText);
// The report through the print dialog (never queued: a dynamic report is
// queued from the dynamic entry window): `prompt` asks before it prints,
// its lines are fitted to a page `boxWidth` pixels wide as on the screen,
// and `status` shows how far the printing has gone.
PrintJobRequest DynamicReportPrintRequest(const std::string& prompt, int boxWidth,
                                          std::function<void(const std::string&)> status);

// What the report window starts in other windows; each is installed by the
// window that owns it. Without one the command says it is not there.
struct DynamicViewHooks {
    std::function<void(DynamicReportClass&)> copyReport;
    std::function<void()> exportInterpretations;
    // The summary box of the event on `line`.
    std::function<void(DynamicReportClass&, int event)> showItemInfo;
    std::function<void(DynamicReportClass&, int event)> showEventChart;
    // Back to the dynamic selection dialog (mode 0), and its hiding on Quit.
    std::function<void()> newReport;
    std::function<void()> hideEntry;
    std::function<void()> showMainWindow;
    // The column chooser; true when the user confirmed it.
    std::function<bool()> chooseColumns;
    // The eclipse list window, told when a shared display switch changed.
    std::function<void()> displaySwitchesChanged;
    // The grouping of the sort: period and unit (0 days, 1 months, 2 years)
    // of the dynamic selection dialog; the report block's by default.
    std::function<std::pair<int, int>()> sortGrouping;
    // The column file ("dyncols.ini" by default).
    std::string columnsFile;

    // The column chooser asked (a run's cancel request forgotten first):
    // true when the user confirmed new columns.
    bool ColumnsChosen() const;
    // "Co&py...": the program's report handed to the copy window.
    void CopyProgramReport() const;
    // "&View Chart": the chart of the event on report line `line` (1..) of
    // the program's report; false when nothing was shown (a line not in the
    // report, or no chart window, which the command tells).
    bool ShowLineChart(int line) const;
};

} // namespace zn
