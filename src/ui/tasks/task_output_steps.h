// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/tasks/task_step.h"
#include "pages/model/page_class.h"
#include "pages/render/page_renderer.h"
#include "ui/tasks/task_output_model.h"

class QPrinter;

namespace zn {

class PrinterPort;
class SaveFileDialog;
struct ReportGlyphs;

// The windows a replayed output step reaches beyond the page renderer,
// installed by the main window: the chart page window (made on first use)
// and its wheel or dial style. Unset members are passed over.
struct TaskOutputWindows {
    std::function<void()> openChartView;
    std::function<void(bool dial)> setDialStyle;
    // The report window: shown without blocking for the report charts
    // (slots; 0 for no second chart), its report list's entry (from 0)
    // chosen, hidden.
    std::function<void(int chartSlot, int secondSlot)> showReport;
    std::function<void(int entry)> selectReport;
    std::function<void()> hideReport;
};
void InstallTaskOutputWindows(TaskOutputWindows windows);
TaskOutputWindows& InstalledTaskOutputWindows();
// Lets the windows just shown paint before the step goes on.
void LetTaskWindowsPaint();

// Where replayed steps ask for their files and print: a save file dialog
// and the default printer unless a test sets its own.
struct TaskOutputDevices {
    SaveFileDialog* fileDialog = nullptr;
    // Set up the printer a Print step prints on (a test's PDF file); unset:
    // the system's default printer.
    std::function<void(QPrinter&)> preparePrinter;
};
TaskOutputDevices& TaskOutputDevicesInUse();
void ResetTaskOutputDevices();
// The file dialog of the devices in use, else the program's own.
SaveFileDialog& TaskOutputFileDialog();
// What became of the printer of a replayed Print step.
enum class TaskPrinterState {
    Ready,     // set up: print on it
    Cancelled, // the PDF file was not chosen: the print is skipped, the step done
    Failed,    // error filled: the pass ends
};
// Sets up the printer of the devices in use; else, as the print dialog does,
// the printer the settings name or the system's default, and with no printer
// a PDF file asked for (replacing a file only after the usual question).
TaskPrinterState PrepareTaskPrinter(QPrinter& printer, std::string& error);
// The printer a replayed step prints on (PrepareTaskPrinter); `print` draws
// its documents there. No PDF file chosen for want of a printer: nothing is
// printed and the step counts as done (true).
bool PrintOnTaskPrinter(const std::function<bool(PrinterPort&, std::string&)>& print,
                        std::string& error);
// The dynamic report the last run made, in the order the sort setting names
// as the report window shows it, on that printer.
bool PrintTaskDynamicReport(std::string& error);
// The report in the report store, on that printer.
bool PrintTaskTextReport(std::string& error);

// Replays a Report step: the report made for the task charts with `glyphs`,
// then shown, printed or copied as the step was recorded.
bool PerformTaskReportStep(const TaskStep& step, const TaskChartTable& charts,
                           const ReportGlyphs& glyphs, std::string& error);

// Replays a Page, Report, Dynamic Report, Timemap or Graphic Ephemeris step
// with the pass's task charts. A cancelled file dialog skips that export
// and counts as done; false with the reason ends the pass.
bool PerformTaskOutputStep(TaskStep& step, const TaskChartTable& charts, std::string& error);

// One page of a step with its charts and the options it is drawn with.
struct TaskPageJob {
    std::string pageFile;
    PagePtr page;
    std::vector<std::int16_t> charts; // 1-based
    RenderOptions options;
};

// The request that draws the job's page with its charts and options in an
// output of `kind`; the caller adds where it goes.
RenderRequest TaskPageRequest(const TaskPageJob& job, std::int32_t kind);
// Draws a request and keeps the values the page left for the reports;
// false with the reason when the page could not be drawn.
bool DrawTaskPage(const RenderRequest& request, std::string& error);
// The page in the chart page window, opened first when it is not.
bool DrawTaskPageInChartView(const TaskPageJob& job, std::string& error);
// The page as a metafile of `kind` (clipboard or file); a file takes the
// form its name asks for.
bool WriteTaskPageMetafile(const TaskPageJob& job, std::int32_t kind, const std::string& path,
                           std::string& error);
// One set of charts of a page step to a destination other than the
// printer; a cancelled file question skips it and counts as done.
bool PerformTaskPageSet(const TaskStep& step, const TaskPageJob& job, std::string& error);
// The page as a PDF file of its printer format's paper.
bool WriteTaskPagePdf(const TaskPageJob& job, const std::string& path, std::string& error);
// The page drawn at its screen format's size to the clipboard or a picture
// file, as the destination asks.
bool ExportTaskPagePicture(const TaskPageJob& job, int destination, const std::string& path,
                           std::string& error);

// The page's format that an output of `kind` is drawn in; null for none.
PageFormatPtr TaskPageFormat(std::int32_t kind, const PageClass& page);
// The page's printer format as paper in points, its short side first;
// false when the page has no printer format of a size.
bool TaskPdfPaperPoints(const PageClass& page, double& shortSide, double& longSide);

} // namespace zn
