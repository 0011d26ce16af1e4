// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/queue_dynamic_jobs.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "calc/chartlist/chart_list_management.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "pages/ephemerides/printed_graph.h"
#include "pages/print/dynamic_print.h"
#include "pages/print/graphic_ephemeris_print.h"
#include "pages/print/print_state.h"
#include "ui/entry/dynamic_entry_dialog.h"
#include "ui/entry/dynamic_entry_fields.h"
#include "ui/entry/dynamic_entry_queue.h"
#include "ui/print/dynamic_report_job.h"
#include "ui/print/print_options_now.h"
#include "ui/print/print_wait_dialog.h"
#include "ui/print/queue_print_host.h"

namespace zn {

namespace {

// Connects the print queue to the dynamic entry window. InstallQueueDynamicJobs gives the window's
// model a queue and registers three callbacks: one captures the entry state, one restores it and
// one prints a copy through PrintDynamicCopy. That function collects the model's settings into the
// shared DynamicState, runs the calculation through the window and prints the resulting graph or
// report. The job's state must therefore be back in the model before its copy is printed. A
// cancelled run returns false with cancelled set and error untouched.
bool PrintDynamicCopy(DynamicEntryDialog& entry, const QueueItem& job, PrinterPort& port,
                      bool& cancelled, std::string& error)
{
    const int radixId = job.JobCharts[0];
    const int positionId = job.JobCharts[1];
    // The id is looked up again at print time, because the chart may have been unloaded while the
    // job waited; a slot below 1 means it is not there.
    if (ChartSlotOfId(static_cast<std::int16_t>(radixId)) < 1) {
        error = "the job's chart is no longer loaded";
        return false;
    }
    const bool ephemeris = job.IsEphemeris();
    const auto type = static_cast<std::size_t>(ephemeris ? drtEphemeris : drtReport);
    // The settings of the form go into the request. Refused settings print
    // nothing: the job is corrupt, never a report of the last run's request.
    DynamicRequestBlock block = DynamicState.Blocks[type];
    if (!CollectDynamicEntrySettings(entry.Model(), block, DynamicState)) {
        error = "the job's dynamic settings were refused";
        return false;
    }
    // The settings were collected into a copy, so a refusal returns before this assignment can
    // replace the stored block.
    DynamicState.Blocks[type] = block;
    // Reads the global at each call, so a cancel made while the calculation runs is noticed.
    const auto stop = [] { return CancelRequest; };
    PrintOptions options = PrintOptionsNow();
    options.ColourCount = static_cast<int>(PrintColourCount);
    PrintResult printed;
    if (ephemeris) {
        // Shared between the run that fills it and the drawing callback below, which holds its own
        // pointer to it.
        auto sink = std::make_shared<PrintedGraphSink>();
        entry.RunEphemerisOn(radixId, positionId, sink, stop);
        // Tested before printing, since a stopped run may have left the graph incomplete.
        if (CancelRequest) {
            cancelled = true;
            return false;
        }
        // Read after the run, from the report object then in place; 0 is passed when there is
        // none.
        const int radix = GraphicEphemerisReport ? GraphicEphemerisReport->RadixDynChartID() : 0;
        printed = PrintGraphicEphemeris(
            port,
            [sink](QPainter* painter, const QRectF& page) { return sink->Draw(painter, page); },
            options, DynamicState.Blocks[type], radix);
    } else {
        DynamicState.DynamicRunCaller = dcReportWindow;
        entry.RunReportOn(radixId, positionId, false, false, stop);
        if (CancelRequest) {
            cancelled = true;
            return false;
        }
        // The report is reached through a global pointer, so it is tested before being
        // dereferenced for printing.
        if (!DynamicReport) {
            error = "there is no dynamic report";
            return false;
        }
        const DynamicPrintJob print = SortedDynamicReportJob(type);
        printed = PrintDynamicReport(port, *DynamicReport, print, options, "Zenthra Dynamic Report",
                                     ShowPrintStatus);
    }
    error = printed.Error;
    return printed.Ok;
}

} // namespace

void InstallQueueDynamicJobs(DynamicEntryDialog& entry)
{
    // Static because the model is given a bare pointer: an ordinary local would be gone once this
    // function returns.
    static ProgramDynamicPrintQueue queue;
    entry.Model().SetPrintQueue(&queue);
    DynamicJobServices services;
    services.Capture = [&entry]() -> std::optional<DynamicEntryState> {
        return CaptureDynamicEntryState(entry.Model());
    };
    services.Restore = [&entry](const DynamicEntryState& state, bool ephemeris) {
        RestoreDynamicEntryState(entry.Model(), state, ephemeris);
        // Comes after the restore, so that the window takes over the model's restored state and
        // not the previous one.
        entry.FromModel();
    };
    services.PrintCopy = [&entry](const QueueItem& job, PrinterPort& port, bool& cancelled,
                                  std::string& error) {
        return PrintDynamicCopy(entry, job, port, cancelled, error);
    };
    InstallDynamicJobServices(std::move(services));
}

} // namespace zn
