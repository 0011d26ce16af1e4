// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/dynamic_entry_runs.h"

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/directions/primary_directions_class.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_run.h"
#include "calc/dynamic/report_writer.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "data/places/atlas_zone_lookup.h"
#include "pages/fonts/glyph_set.h"
#include "reports/text/extra_point_sources.h"
#include "ui/common/dynamic_run_cancel.h"
#include "ui/common/dynamic_run_messages.h"

namespace zn {

namespace {

// Runs the dynamic report and the graphic ephemeris for the entry window. RunReport and
// RunEphemeris turn list rows into chart ids and pass them to RunReportOn and RunEphemerisOn,
// which gather the window's hooks and call the two free functions. Those build a run context from
// the global DynamicState and a copy of the calculation settings, then start the engine. During a
// run CalcRunBusy is set, and the progress callback polls DynamicCancelRequested and the caller's
// stop function.
AtlasZoneLookup& ReportZones()
{
    static AtlasZoneLookup zones;
    return zones;
}

// The main window's clock pauses while a run goes on.
struct RunBusy {
    // Tied to the object's lifetime, so the flag is cleared even when a run leaves by an
    // exception. It is a flag and not a count: the end of an inner run would clear it for an outer
    // one.
    RunBusy() { CalcRunBusy = true; }
    ~RunBusy() { CalcRunBusy = false; }
    // A copy would clear the flag when it is destroyed, while the run still goes on.
    RunBusy(const RunBusy&) = delete;
    RunBusy& operator=(const RunBusy&) = delete;
};

std::function<bool(std::int64_t, std::int64_t)> EntryRunProgress(const DynamicEntryRunHooks& hooks)
{
    // The functions are captured by copy, so the callback does not depend on the hooks object
    // staying alive. The two step numbers are ignored.
    return [letEventsRun = hooks.letEventsRun, stop = hooks.stop](std::int64_t, std::int64_t) {
        // Events run before the test, so a Cancel pressed since the last step counts at this one.
        if (letEventsRun)
            letEventsRun();
        // True means go on. An empty stop is skipped, since calling an empty std::function throws.
        return !DynamicCancelRequested && !(stop && stop());
    };
}

} // namespace

int ChartIdOfRow(int row)
{
    // Ids start at index 1, so row 0 reads entry 1; with 4 entries, rows 0 to 2 are valid. The
    // sign test is needed: -1 cast to size_t plus 1 wraps to 0 and would pass the size test.
    return row >= 0 && static_cast<size_t>(row) + 1 < ChartListIds.size()
               ? ChartListIds[static_cast<size_t>(row) + 1]
               : 0;
}

void RunDynamicEntryReport(
    int radixId, int positionId, bool merge, const DynamicEntryRunHooks& hooks,
    const std::function<void(DynamicRunContext& context, bool merge)>& runReport)
{
    const CalcSettings calc = CalcOptions();
    ReportWriter& writer = DynamicReportWriter();
    // Works on the writer's current options and sets them back, so options not assigned here keep
    // their values.
    ReportWriterOptions options = writer.Options();
    options.PrimaryMethodName = hooks.primaryMethodName;
    // The header names the rate key and the converse method in use.
    PrimaryDirectionsClass& primary = ProgramPrimaryDirections();
    const int key = primary.PrimaryRateKey();
    // A key outside 1..NumRateMethods leaves the name empty instead of asking for one; the
    // converse method below is handled alike.
    options.PrimaryRateName =
        key >= 1 && key <= primary.NumRateMethods() ? primary.PrimaryRateName(0) : std::string();
    const int converse = primary.ConverseMethod();
    options.ConverseMethodName = converse >= 1 && converse <= primary.NumConverseMethods()
                                     ? primary.ConverseMethodName(0)
                                     : std::string();
    options.PrinterAvailable = hooks.printerAvailable;
    // The writer and the context share one lookup. It is a function-local static, so the pointer
    // left in the writer's options stays valid after this run.
    options.Zones = &ReportZones();
    writer.SetOptions(options);
    DynamicRunContext context(DynamicState, calc);
    context.writer = &writer;
    context.zones = &ReportZones();
    context.selectionFolder = FolderPaths[fpPointsColors];
    // The stars, parts and asteroid selections the extra point files name.
    context.extraFiles = &LoadedExtraPointFiles();
    context.userPointFile = ProgramSettings.UDPFileName;
    // The chart ids reach the engine through this callback, not as arguments of CalcDynamic.
    context.chartsFromForm = [radixId, positionId](int& radix, int& position) {
        radix = radixId;
        position = positionId;
    };
    context.progress = EntryRunProgress(hooks);
    context.keepRunning = KeepDynamicRunGoing;
    // The engine takes the Maximum Accuracy choice of the menu as it is now.
    DynamicState.DynFullAccuracyOn = ProgramSettings.DynFullAccuracyOn;
    // Both guards need names: an unnamed temporary would end at once. They are released in reverse
    // order, the cancel scope before the busy flag.
    const RunBusy busy;
    const DynamicCancelScope cancelScope;
    // The context lives on this stack frame, so runReport must be done with it when it returns.
    if (runReport)
        runReport(context, merge);
    else
        ShowDynamicRunMessages(CalcDynamic(0, 0, 0, merge, context));
}

EphemerisRunResult RunDynamicEntryEphemeris(int radixId, int positionId,
                                            const std::shared_ptr<EphemerisGraphSink>& sink,
                                            const DynamicEntryRunHooks& hooks)
{
    const CalcSettings calc = CalcOptions();
    EphemerisRunContext context(DynamicState, calc);
    context.sink = sink;
    context.formCharts = {radixId, positionId};
    context.pointFolder = FolderPaths[fpPointsColors];
    context.pointGlyph = PointGlyphOrBlank;
    context.chartDetailsText = [](int slot) {
        std::string text;
        // The chart details come from the same report writer that the report run uses.
        DynamicReportWriter().DescribeChartDetails(slot, 1, text);
        return text;
    };
    context.progress = EntryRunProgress(hooks);
    context.keepRunning = KeepDynamicRunGoing;
    const RunBusy busy;
    const DynamicCancelScope cancelScope;
    return CalculateEphemerisRun(0, 0, context);
}

void DynamicEntryEngineRunner::RunReport(int radixRow, int positionRow, bool merge)
{
    // The ids are taken before the run starts. Events are let through while it goes on, and the
    // ids recorded afterwards must be those it ran with.
    const int radixId = ChartIdOfRow(radixRow);
    const int positionId = ChartIdOfRow(positionRow);
    RunReportOn(radixId, positionId, merge, true, {});
    // A run the engine refused for want of a chart made nothing to record.
    if (reportRunMade && radixId > 0 && ChartSlotOfId(static_cast<std::int16_t>(radixId)) >= 1)
        reportRunMade(DynamicState.Blocks[drtReport], radixId, positionId, merge, RunDateRule());
    // Called after every return from the run, also when nothing was recorded.
    if (reportReady)
        reportReady();
}

void DynamicEntryEngineRunner::RunReportOn(int radixId, int positionId, bool merge, bool shown,
                                           const std::function<bool()>& stop)
{
    DynamicEntryRunHooks hooks = RunHooks(stop);
    hooks.primaryMethodName = PrimaryMethodName();
    hooks.printerAvailable = PrinterAvailable();
    ShowRunBusy(true);
    // An unshown run passes an empty function even when runReport is set, which sends it straight
    // to CalcDynamic.
    RunDynamicEntryReport(radixId, positionId, merge, hooks,
                          shown ? runReport : std::function<void(DynamicRunContext&, bool)>());
    ShowRunBusy(false);
}

void DynamicEntryEngineRunner::RunEphemeris(int radixRow, int positionRow)
{
    // The sink is made before the run because the context needs it; without a factory it is null.
    std::shared_ptr<EphemerisGraphSink> sink = ephemerisSink ? ephemerisSink() : nullptr;
    const EphemerisRunResult result =
        RunEphemerisOn(ChartIdOfRow(radixRow), ChartIdOfRow(positionRow), sink, {});
    // Nothing follows a run whose loop did not start.
    if (ephemerisReady && result.loopRan)
        ephemerisReady(result.positionSlot);
}

EphemerisRunResult
DynamicEntryEngineRunner::RunEphemerisOn(int radixId, int positionId,
                                         const std::shared_ptr<EphemerisGraphSink>& sink,
                                         const std::function<bool()>& stop)
{
    return RunDynamicEntryEphemeris(radixId, positionId, sink, RunHooks(stop));
}

} // namespace zn
