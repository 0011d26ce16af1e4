// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_output_graphic.h"

#include <algorithm>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/report_writer.h"
#include "calc/ephemerides/ephemeris_run.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/file_kinds.h"
#include "core/shell/chart_command_state.h"
#include "core/time/date_rule.h"
#include "core/time/date_text.h"
#include "data/tasks/task_list.h"
#include "pages/fonts/glyph_set.h"
#include "platform/program_state.h"
#include "ui/common/dynamic_run_cancel.h"
#include "ui/tasks/report_step_recorder.h"
#include "ui/tasks/task_output_steps.h"

namespace zn {

namespace {

// Records the graphic ephemeris as a task step and replays such a step through window hooks that
// are installed from outside. Recording encodes the live ephemeris request block into the step.
// Replay decodes it, checks the step's charts, puts the request back into DynamicState, runs the
// calculation into the window and only then prints or copies the graph. The hooks sit in one
// static shared by the functions here, so InstallTaskGraphicWindow must run before a replay; with
// empty hooks the run fails with a reason.
TaskGraphicWindow& GraphWindow()
{
    static TaskGraphicWindow window;
    return window;
}

// The copy code of a picture or metafile destination; 0 for the others.
int GraphCopyCode(int destination)
{
    // TaskImageOutputCode gives 0 for the clipboard metafile, so its code 2 is supplied here and
    // the remaining destinations share the common table.
    return destination == DestClipboardWmf ? 2 : TaskImageOutputCode(destination);
}

// The dynamic and position charts of the step: its first task chart, and
// its second when it names two (else the first gives the positions too).
bool GraphRunCharts(const TaskStep& step, const TaskChartTable& charts, int& dynamic, int& position,
                    std::string& error)
{
    const std::vector<std::int16_t> ids = TaskStepChartIds(step, charts);
    dynamic = ids.empty() ? 0 : ids[0];
    // With Charts {3, 5}, charts[3] = 12 and charts[5] = 14, dynamic becomes 12 and position 14;
    // with Charts {3} alone position stays 0.
    position = ids.size() >= 2 ? ids[1] : 0;
    // Ids past the second are not checked because the run does not use them. The message gives the
    // task chart number held in the step, not the id it resolved to.
    for (std::size_t i = 0; i < ids.size() && i < 2; ++i)
        if (ids[i] < 1 || ChartSlotOfId(ids[i]) < 1) {
            error = "chart " + std::to_string(step.Charts[i]) + " of the task is not available";
            return false;
        }
    // A bad first id has already failed in the loop, so this catches a step whose chart list is
    // empty.
    if (dynamic < 1) {
        error = "the step names no chart";
        return false;
    }
    return true;
}

// The run as the dynamic selection window makes it, on the given charts.
bool GraphRun(int dynamic, int position, std::string& error)
{
    if (!GraphWindow().show) {
        error = "the graphic ephemeris window is not open";
        return false;
    }
    const CalcSettings calc = CalcOptions();
    EphemerisRunContext context(DynamicState, calc);
    context.sink = GraphWindow().show();
    context.pointFolder = FolderPaths[fpPointsColors];
    context.pointGlyph = PointGlyphOrBlank;
    context.chartDetailsText = [](int slot) {
        std::string text;
        DynamicReportWriter().DescribeChartDetails(slot, 1, text);
        return text;
    };
    // The window stays live and its Cancel button works while the run steps.
    context.keepRunning = KeepDynamicRunGoing;
    // The main window's clock waits while the run steps.
    CalcRunBusy = true;
    EphemerisRunResult result;
    {
        // The inner block ends the cancel scope as soon as the calculation returns, before its
        // status is turned into a message.
        const DynamicCancelScope cancelScope;
        result = CalculateEphemerisRun(dynamic, position, context);
    }
    CalcRunBusy = false;
    switch (result.status) {
    case EphemerisRunStatus::Finished:
        return true;
    // A cancelled run returns false and ends the pass, unlike a cancelled file dialog in
    // GraphCopy, which merely skips the copy.
    case EphemerisRunStatus::Cancelled:
        error = "the graphic ephemeris was cancelled";
        return false;
    case EphemerisRunStatus::Refused:
        error = "the graphic ephemeris could not be run on its chart";
        return false;
    default:
        error = "the graphic ephemeris failed: " + result.error;
        return false;
    }
}

bool GraphPrint(std::string& error)
{
    if (!GraphWindow().print) {
        error = "the graphic ephemeris window is not open";
        return false;
    }
    return PrintOnTaskPrinter(GraphWindow().print, error);
}

bool GraphCopy(const TaskStep& step, std::string& error)
{
    // Code 0 means the destination takes no copy, such as a step that just shows the graph, and
    // counts as success.
    const int code = GraphCopyCode(step.Destination);
    if (code == 0)
        return true;
    // The path stays empty for the clipboard codes 1 and 2, which ask for no file.
    std::string path;
    if (TaskDestinationAsksFile(step.Destination)) {
        bool cancelled = false;
        AskImageFileName(TaskOutputFileDialog(), code, path, cancelled, ".svg");
        if (cancelled || path.empty())
            return true; // the copy is skipped, the pass goes on
    }
    if (!GraphWindow().copy) {
        error = "the graphic ephemeris window is not open";
        return false;
    }
    return GraphWindow().copy(code, path, error);
}

} // namespace

void InstallTaskGraphicWindow(TaskGraphicWindow window)
{
    GraphWindow() = std::move(window);
}

// The hooks live in a function static that would otherwise outlast a program state reset; the
// reset puts the empty set back.
ZN_PROGRAM_STATE_RESET(kResetUi + 91, TaskOutputGraphic, [] { InstallTaskGraphicWindow({}); });

void RecordGraphicEphemerisStep(int destination)
{
    if (!TaskRecording)
        return;
    // Step numbers start at 1, so a result below 1 means there is no step to fill in.
    const int n = RecordTaskStep(TaskGraphicEphemeris);
    if (n < 1)
        return;
    TaskStep& step = CurrentTaskList().Step(n);
    const DynamicRequestBlock& block = DynamicState.Blocks[drtEphemeris];
    step.Destination = static_cast<std::uint8_t>(destination);
    step.DynRequest = EncodeTaskDynamicRequest(block);
    step.Rule.dateTime = block.StartDate;
    step.ChartCount = 1;
    step.Charts[0] =
        GraphicEphemerisReport ? GraphicEphemerisReport->RadixDynChartID() : std::int16_t{0};
    // The check comes last because it needs the request, rule and chart already in the step.
    CheckRecordedStep(n);
}

void MarkGraphicEphemerisQuit()
{
    // The count is tested before Step is called, so an empty list is never indexed. If another
    // kind of step was recorded after the graph, nothing is marked.
    TaskList& list = CurrentTaskList();
    if (TaskRecording && list.StepCount() > 0 &&
        list.Step(list.StepCount()).Kind == TaskGraphicEphemeris)
        list.Step(list.StepCount()).ParamC = 1;
}

bool PerformGraphicEphemerisStep(const TaskStep& step, const TaskChartTable& charts,
                                 const DateTimeRecord& baseDate, std::string& error)
{
    DynamicRequestBlock& block = DynamicState.Blocks[drtEphemeris];
    // The request is decoded into a local copy, so an unreadable request or a missing chart leaves
    // the live block as it was.
    DynamicRequestBlock kept;
    if (!DecodeTaskDynamicRequest(step.DynRequest, kept)) {
        error = "its ephemeris request cannot be read";
        return false;
    }
    int dynamic = 0, position = 0;
    if (!GraphRunCharts(step, charts, dynamic, position, error))
        return false;
    // The recorded start date is replaced before the block goes live, and the block must be in
    // place before the settings are applied from it and the run reads them.
    kept.StartDate = EvaluateDateRule(step.Rule, baseDate);
    block = kept;
    ApplyDynamicSettingsRecord(block, DynamicState);
    if (!GraphRun(dynamic, position, error))
        return false;
    bool done = true;
    if (step.Destination == DestPrint)
        done = GraphPrint(error);
    else
        done = GraphCopy(step, error);
    // The window is hidden even when printing or copying failed, and done still carries that
    // failure; a failed run returns earlier and leaves the window showing.
    if (step.ParamC != 0 && GraphWindow().hide)
        GraphWindow().hide();
    return done;
}

} // namespace zn
