// SPDX-License-Identifier: AGPL-3.0-or-later
// A replayed page step up to the device it draws on: the page and its
// charts set up, the chart page window, metafiles and the printer; the
// pictures and PDF files are drawn by the Qt output steps.
#include "ui/tasks/task_output_steps.h"

#include <algorithm>

#include "core/settings/file_kinds.h"
#include "core/settings/page_settings.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/model/page_format.h"
#include "pages/output/page_target.h"
#include "pages/output/page_windows.h"
#include "ui/common/report_values_store.h"
#include "ui/print/page_print.h"
#include "ui/tasks/task_output_model.h"
#include "ui/tasks/task_step_setup.h"

namespace zn {

namespace {

// Every set of charts is one document of the printer (one page each of a
// PDF file).
bool PrintTaskPageSets(TaskPageJob& job, const std::vector<std::vector<std::int16_t>>& sets,
                       std::string& error)
{
    // The callback puts each set into job.charts in turn, so the job holds the last set tried
    // afterwards. The first copy that fails stops the remaining sets and leaves its reason in
    // failure.
    return PrintOnTaskPrinter(
        [&](PrinterPort& port, std::string& failure) {
            for (const auto& set : sets) {
                job.charts = set;
                if (!PrintPageCopy(port, job.pageFile, job.charts, job.options,
                                   job.options.Output.PrintColourCount, failure))
                    return false;
            }
            return true;
        },
        error);
}

bool PerformTaskPageStep(const TaskStep& step, const TaskChartTable& charts, std::string& error)
{
    TaskPageSetup setup;
    if (!LoadTaskPage(step, charts, setup, error))
        return false;
    TaskPageJob job;
    job.pageFile = setup.pageFile;
    job.page = setup.page;
    const auto& sets = setup.chartSets;
    const bool dial = setup.dial;
    if (InstalledTaskOutputWindows().setDialStyle)
        InstalledTaskOutputWindows().setDialStyle(dial);
    job.options.Settings = PageSettingsNow();
    // Output is derived from Settings, so Settings has to be filled first.
    job.options.Output = PageOutputOptionsFrom(job.options.Settings);
    job.options.DialStyle = dial;
    // Printing hands all sets to one printer in a single call; the other destinations take them
    // one at a time below.
    if (TaskPageOutputMode(step.Destination) == tpmPrint)
        return PrintTaskPageSets(job, sets, error);
    for (const auto& set : sets) {
        job.charts = set;
        // A set skipped by a cancelled file question returns true, so the sets after it are still
        // exported; only a real failure ends the loop.
        if (!PerformTaskPageSet(step, job, error))
            return false;
    }
    return true;
}

// Asks for the file of a destination; false when the user cancels.
bool AskTaskPageFile(const TaskStep& step, const TaskPageJob& job, std::string& path)
{
    ApplyPageOutputOptions(job.options.Output);
    // The recorded item name is the starting value of the path that the question may replace.
    path = TaskText(step.ItemName);
    bool cancelled = false;
    AskImageFileName(TaskOutputFileDialog(), TaskImageOutputCode(step.Destination), path, cancelled,
                     CurrentPageDevice.MetafileExtension);
    // An empty answer counts as a cancel, so callers never get a true result without a path.
    return !cancelled && !path.empty();
}

} // namespace

bool DrawTaskPage(const RenderRequest& request, std::string& error)
{
    const bool failed = RenderPage(request).Failed;
    // Runs straight after the drawing and before the result is looked at, so a failed page also
    // has its values collected.
    StoreReportValuesLeftByPage();
    if (failed)
        error = "the page " + request.PageFile + " could not be drawn";
    return !failed;
}

RenderRequest TaskPageRequest(const TaskPageJob& job, std::int32_t kind)
{
    RenderRequest request;
    request.Kind = kind;
    request.PageFile = job.pageFile;
    request.ChartIds = job.charts;
    request.Options = job.options;
    return request;
}

bool DrawTaskPageInChartView(const TaskPageJob& job, std::string& error)
{
    // The host is looked up only after this call, because opening the window may be what provides
    // it.
    if (InstalledTaskOutputWindows().openChartView)
        InstalledTaskOutputWindows().openChartView();
    PageViewHost* host = CurrentPageViewHost();
    if (!host) {
        error = "the chart page window is not open";
        return false;
    }
    bool isNew = false;
    // The page and its charts together pick the window entry; isNew is passed on so the renderer
    // knows whether that entry was just made.
    const int window = GetPageWindowEntry(job.pageFile, job.page->NumCharts, job.charts, isNew);
    RenderRequest request = TaskPageRequest(job, pdkScreen);
    request.Window = window;
    request.Target.Window = host->ChartWindow(window);
    request.NewWindow = isNew;
    return DrawTaskPage(request, error);
}

bool WriteTaskPageMetafile(const TaskPageJob& job, std::int32_t kind, const std::string& path,
                           std::string& error)
{
    // A copy is changed, since the job is shared with the other sets and must keep the setting's
    // own metafile form.
    RenderOptions options = job.options;
    // The file takes the form its name asks for, whatever the setting.
    options.Output.EnhancedMetafile = MetafileIsSvg(path, options.Output.EnhancedMetafile);
    ApplyPageOutputOptions(options.Output);
    CurrentPageDevice.OutputFile = path;
    RenderRequest request = TaskPageRequest(job, kind);
    request.Options = options;
    const bool drawn = DrawTaskPage(request, error);
    // Cleared on success and failure alike, so a later drawing does not find this file's path
    // still in the shared device.
    CurrentPageDevice.OutputFile.clear();
    return drawn;
}

bool PerformTaskPageSet(const TaskStep& step, const TaskPageJob& job, std::string& error)
{
    const int destination = step.Destination;
    std::string path;
    // The question is put only for destinations that need a file; for the others path stays empty.
    if (TaskDestinationAsksFile(destination) && !AskTaskPageFile(step, job, path))
        return true; // cancelled: this export is skipped, the pass goes on
    switch (TaskPageOutputMode(destination)) {
    case tpmView:
        return DrawTaskPageInChartView(job, error);
    case tpmMetafileClipboard:
        return WriteTaskPageMetafile(job, pdkMetafileClipboard, "", error);
    case tpmMetafileFile:
        // This mode covers PDF files as well as metafiles, so the destination itself has to pick
        // the writer.
        return destination == DestDiskPdf
                   ? WriteTaskPagePdf(job, path, error)
                   : WriteTaskPageMetafile(job, pdkMetafileFile, path, error);
    default:
        return ExportTaskPagePicture(job, destination, path, error);
    }
}

PageFormatPtr TaskPageFormat(std::int32_t kind, const PageClass& page)
{
    std::string sizes;
    bool printerOnly = false, screenOnly = false;
    // No particular format is requested, and the sizes and the two flags that ChooseFormat fills
    // are not used here.
    const int chosen = ChooseFormat(kind, page, 0, 0, sizes, printerOnly, screenOnly);
    return page.GetFormat(static_cast<std::int16_t>(chosen));
}

bool TaskPdfPaperPoints(const PageClass& page, double& shortSide, double& longSide)
{
    const PageFormatPtr f = TaskPageFormat(pdkPrinter, page);
    // LogPixels is the divisor below, so a format without a positive resolution is refused along
    // with one that has no size.
    if (!f || f->XPixels <= 0 || f->YPixels <= 0 || f->LogPixels <= 0)
        return false;
    // A point is 1/72 inch: 2480 by 3508 pixels at 300 per inch give 595.2 by 841.92 points.
    // Sorting the two sides makes the result the same for upright and sideways pages.
    const double w = f->XPixels * 72.0 / f->LogPixels, h = f->YPixels * 72.0 / f->LogPixels;
    shortSide = std::min(w, h);
    longSide = std::max(w, h);
    return true;
}

bool PerformTaskOutputStep(TaskStep& step, const TaskChartTable& charts, std::string& error)
{
    switch (step.Kind) {
    case TaskPage:
        return PerformTaskPageStep(step, charts, error);
    case TaskReport:
        return PerformTaskReportStep(step, charts, ProgramReportGlyphs(), error);
    // ProgramServices sends dynamic report and graphic ephemeris steps to their own functions
    // before it comes here.
    default:
        error = "this kind of step cannot be replayed in this version";
        return false;
    }
}

} // namespace zn
