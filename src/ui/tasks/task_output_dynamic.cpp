// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_output_dynamic.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/time/date_text.h"
#include "data/tasks/task_list.h"
#include "pages/print/dynamic_print.h"
#include "pages/print/print_state.h"
#include "pages/text/dynamic_report_copy.h"
#include "platform/program_state.h"
#include "ui/common/date_rule_dialog_model.h"
#include "ui/print/dynamic_report_job.h"
#include "ui/print/print_options_now.h"
#include "ui/tasks/report_step_recorder.h"
#include "ui/tasks/task_output_steps.h"

namespace zn {

namespace {

// Records a run of the dynamic report as a task step and performs such steps at replay. Recording
// stores the request, the charts and a date rule; replay decodes them, finds the charts, works out
// the start date and puts the request into DynamicState. A view step then has the report made
// anew, while a print or clipboard step uses the report in force if it came from the same request.
// The report window is reached through one shared set of callbacks, which must be installed first,
// as a step that needs a run fails without them.
TaskDynamicWindows& DynStepWindows()
{
    static TaskDynamicWindows windows;
    return windows;
}

bool SameDay(const DateTimeRecord& a, const DateTimeRecord& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// A number outside the task's range gives 0, which DynStepChartLoaded refuses. The chart number is
// used directly as the index, so numbers start at 1 here too.
int DynStepChartId(const TaskChartTable& charts, int taskChart)
{
    return taskChart >= 1 && taskChart <= kTaskMaxCharts
               ? charts[static_cast<std::size_t>(taskChart)]
               : 0;
}

bool DynStepChartLoaded(int id)
{
    return id >= 1 && ChartSlotOfId(id) >= 1;
}

// The report in force was made by this request (its start date aside: a
// print or copy step keeps the date it was recorded on) on these charts.
bool ReportStandsFor(const DynamicRequestBlock& block, int radixId, int positionId)
{
    // The list is tested before back() is used, which needs at least one entry.
    if (!DynamicReport || DynamicState.RequestCount() < 1)
        return false;
    const DynamicRequestListEntry& last = DynamicState.RequestList.back();
    DynamicRequestBlock made = last.Request;
    made.StartDate = block.StartDate;
    // A report on a single chart has that chart in both places: with radix 7 and no position
    // chart, the position compared is 7 as well.
    const int position = positionId >= 1 ? positionId : radixId;
    return made == block && DynamicReport->RadixDynChartID() == radixId &&
           DynamicReport->RadixPosChartID() == position;
}

bool RunDynStepReport(int radixId, int positionId, bool merge, std::string& error)
{
    if (!DynStepWindows().runReport) {
        error = "the dynamic report window is not available";
        return false;
    }
    DynamicState.DynamicRunCaller = dcReportWindow;
    // Cleared before the run, so that an earlier stop is not taken for this one.
    DynamicState.DynamicRunStopped = false;
    DynStepWindows().runReport(radixId, positionId, merge);
    if (DynamicState.DynamicRunStopped) {
        error = "the dynamic report was stopped";
        return false;
    }
    // The callback returns nothing, so the outcome is judged by whether there is now a report on
    // the wanted chart.
    if (!DynamicReport || DynamicReport->RadixDynChartID() != radixId) {
        error = "the dynamic report was not made";
        return false;
    }
    return true;
}

} // namespace

void InstallTaskDynamicWindows(TaskDynamicWindows windows)
{
    DynStepWindows() = std::move(windows);
}

ZN_PROGRAM_STATE_RESET(kResetUi + 91, TaskOutputDynamic, [] { InstallTaskDynamicWindows({}); });

// Keeps a relative rule only if it leads to the day the report really started on. If the rule
// gives 10 April and the report began on 12 April, the step gets 12 April as a fixed date.
DateRule DynamicStepDateRule(const DateRuleRecord& entryRule, const DateTimeRecord& start,
                             const DateTimeRecord& radixDate, const DateTimeRecord& now)
{
    DateRule fixed;
    fixed.base = kDateRuleFixed;
    fixed.dateTime = start;
    // Year and month both 0 mean that no rule was entered.
    const bool everSet = entryRule.Year != 0 || entryRule.Month != 0;
    if (!everSet || (entryRule.Kind != kDateRuleFromNow && entryRule.Kind != kDateRuleFromRadix))
        return fixed;
    const DateRule rule = DateRuleOfRecord(entryRule);
    return SameDay(EvaluateDateRule(rule, radixDate, now), start) ? rule : fixed;
}

void RecordDynamicReportRun(const DynamicRequestBlock& block, int radixId, int positionId,
                            bool merge, const DateRuleRecord& entryRule)
{
    if (!TaskRecording || radixId < 1)
        return;
    const int slot = ChartSlotOfId(radixId);
    if (slot < 1)
        return;
    // Worked out before the step is recorded, from the chart's own date and the current moment.
    const DateRule rule =
        DynamicStepDateRule(entryRule, block.StartDate, ChartSlot(slot).Chart.Details.DateTime,
                            CurrentDateTimeRecord());
    const int n = RecordTaskStep(TaskDynamicReport);
    if (n < 1)
        return;
    TaskStep& step = CurrentTaskList().Step(n);
    step.Destination = DestView;
    step.DynRequest = EncodeTaskDynamicRequest(block);
    step.Rule = rule;
    step.ChartCount = 1;
    step.Charts[0] = static_cast<std::int16_t>(radixId);
    // A position chart equal to the radix is not stored. At replay its absence leads to the same
    // comparison in ReportStandsFor.
    if (positionId >= 1 && positionId != radixId) {
        step.ChartCount = 2;
        step.Charts[1] = static_cast<std::int16_t>(positionId);
    }
    step.ParamB = merge ? 1 : 0;
    // Comes last, when all fields of the step are filled in.
    CheckRecordedStep(n);
}

bool DynamicStepBaseDate(const TaskStep& step, const TaskChartTable& charts,
                         const DateTimeRecord& now, DateTimeRecord& base, std::string& error)
{
    // Any rule that does not start from a chart is measured from now.
    base = now;
    if (step.Rule.base != kDateRuleFromRadix)
        return true;
    // Without a chart of its own the rule falls back on the step's first chart. If there is none
    // either, the number 0 finds no chart and ends in the error below.
    const int taskChart =
        step.DateRuleChart > 0 ? step.DateRuleChart : (step.ChartCount >= 1 ? step.Charts[0] : 0);
    const int id = DynStepChartId(charts, taskChart);
    if (!DynStepChartLoaded(id)) {
        error = "task chart " + std::to_string(taskChart) +
                " that its date is taken from is not available";
        return false;
    }
    base = ChartSlot(ChartSlotOfId(id)).Chart.Details.DateTime;
    return true;
}

// All checks of the step come before DynamicState is written, so a step refused by them leaves the
// current request alone.
bool PerformDynamicReportStep(TaskStep& step, const TaskChartTable& charts, std::string& error)
{
    const int destination = step.Destination;
    if (destination != DestView && destination != DestPrint && destination != DestClipboard) {
        error = "a dynamic report cannot go to the destination " + std::to_string(destination);
        return false;
    }
    DynamicRequestBlock block;
    if (!DecodeTaskDynamicRequest(step.DynRequest, block)) {
        error = "its dynamic request cannot be read";
        return false;
    }
    if (step.ChartCount < 1) {
        error = "the step names no chart";
        return false;
    }
    const int radixId = DynStepChartId(charts, step.Charts[0]);
    // An id of 0 means that the step has no position chart. One that is named but not loaded is an
    // error.
    const int positionId = step.ChartCount >= 2 ? DynStepChartId(charts, step.Charts[1]) : 0;
    if (!DynStepChartLoaded(radixId) || (step.ChartCount >= 2 && !DynStepChartLoaded(positionId))) {
        error = "a chart of the task is not available";
        return false;
    }
    DateTimeRecord base;
    if (!DynamicStepBaseDate(step, charts, CurrentDateTimeRecord(), base, error))
        return false;
    const DateTimeRecord start = EvaluateDateRule(step.Rule, base);
    if (start.year == 0 && start.month == 0) {
        error = "its date rule gives no date";
        return false;
    }
    // The engine runs from the day; the time stays what the block holds, as
    // the entry window leaves it.
    block.StartDate.year = start.year;
    block.StartDate.month = start.month;
    block.StartDate.day = start.day;
    DynamicState.Blocks[drtReport] = block;
    // The settings are applied before the comparison below, which therefore sees the request in
    // the form it would run with.
    ApplyDynamicSettingsRecord(DynamicState.Blocks[drtReport], DynamicState);

    const bool needsRun = destination == DestView ||
                          !ReportStandsFor(DynamicState.Blocks[drtReport], radixId, positionId);
    // Merging applies to a view step only; a report made for printing or copying stands alone.
    if (needsRun &&
        !RunDynStepReport(radixId, positionId, destination == DestView && step.ParamB == 1, error))
        return false;
    bool done = true;
    if (destination == DestPrint)
        done = PrintTaskDynamicReport(error);
    else if (destination == DestClipboard)
        // The answer given when it was recorded: 1 replaces, 0 appends.
        CopyDynamicReportToClipboard(*DynamicReport, step.ParamA == 1 ? 1 : 0);
    // This also happens after a failed print, and the print result is still what is returned.
    // Without a hideReport callback the step simply goes on.
    if (step.ParamC != 0 && DynStepWindows().hideReport)
        DynStepWindows().hideReport();
    return done;
}

// Needs a report in force, which PerformDynamicReportStep makes sure of beforehand. The inner
// function gets the printer port and leaves its reason in failure, using a general sentence if the
// print result has no text.
bool PrintTaskDynamicReport(std::string& error)
{
    return PrintOnTaskPrinter(
        [](PrinterPort& port, std::string& failure) {
            const DynamicPrintJob job = SortedDynamicReportJob(drtReport);
            PrintOptions options = PrintOptionsNow();
            options.ColourCount = static_cast<int>(PrintColourCount);
            const PrintResult printed =
                PrintDynamicReport(port, *DynamicReport, job, options, "Zenthra Dynamic Report");
            if (!printed.Ok)
                failure = printed.Error.empty() ? "the dynamic report could not be printed"
                                                : printed.Error;
            return printed.Ok;
        },
        error);
}

} // namespace zn
