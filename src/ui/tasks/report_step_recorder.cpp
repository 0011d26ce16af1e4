// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/report_step_recorder.h"

#include <cstddef>

#include "data/tasks/task_list.h"

namespace zn {

namespace {

// Where each run of packed bytes goes in the aligned form: packed offset,
// aligned offset, length. Bytes between the runs are filler.
struct Run {
    std::size_t from, to, length;
};
constexpr Run kDynamicRuns[] = {
    {0, 0, 11},     // start date, period, period code
    {11, 12, 40},   // place, country
    {51, 52, 8},    // longitude, latitude
    {59, 60, 9},    // zone offset, zone text
    {68, 72, 640},  // point files
    {708, 712, 74}, // switches, methods, description
    {782, 786, 1},  // mode
    {783, 788, 12}, // glyphs, colours, bold, sort, rate
};

void SetCharts(TaskStep& step, std::int16_t count, std::int16_t first, std::int16_t second)
{
    step.ChartCount = count >= 2 ? 2 : 1;
    step.Charts[0] = first;
    step.Charts[1] = count >= 2 ? second : std::int16_t{0};
}

TaskDestination DestinationOfAction(std::uint8_t action)
{
    switch (action) {
    case kTaskActionCopyToClipboard:
        return DestClipboard;
    case kTaskActionPrint:
        return DestPrint;
    default:
        return DestView;
    }
}

// Appends a step of `kind`, lets `fill` complete it, and takes it back when
// it names more charts than a task can hold.
template <class Fill> void Record(int kind, Fill fill)
{
    if (!TaskRecording)
        return;
    const int n = RecordTaskStep(kind);
    if (n < 1)
        return;
    fill(CurrentTaskList().Step(n));
    CheckRecordedStep(n);
}

} // namespace

std::string EncodeTaskDynamicRequest(const DynamicRequestBlock& request)
{
    const std::string packed = WriteDynamicRequestBlock(request);
    std::string bytes(kTaskDynRequestBytes, '\0');
    for (const Run& run : kDynamicRuns)
        bytes.replace(run.to, run.length, packed, run.from, run.length);
    return bytes;
}

bool DecodeTaskDynamicRequest(const std::string& bytes, DynamicRequestBlock& request)
{
    if (bytes.size() != static_cast<std::size_t>(kTaskDynRequestBytes))
        return false;
    std::string packed = WriteDynamicRequestBlock(DynamicRequestBlock{});
    for (const Run& run : kDynamicRuns)
        packed.replace(run.from, run.length, bytes, run.to, run.length);
    return ReadDynamicRequestBlock(packed, 0, request);
}

void FillTextReportTaskStep(TaskStep& step, const TextReportTaskStep& report)
{
    step.Destination = DestinationOfAction(report.action);
    SetCharts(step, report.chartCount, report.chartId1, report.chartId2);
    step.ReportNumber = report.kind;
    step.RepModulus = report.modulus;
    step.RepOrb = report.orb;
    step.RulershipLevel = report.rulershipLevel;
    step.RepGlyphsOn = report.glyphs;
    step.RepColorsOn = report.colours;
    step.RepBoldOn = report.bold;
    step.RepHeaderOn = report.headers;
    // The answer given to the copy question: replay asks none.
    if (step.Destination == DestClipboard)
        step.ParamA = report.copyChoice != 0 ? 1 : 0;
}

void FillDynamicCopyTaskStep(TaskStep& step, const DynamicCopyTaskStep& copy)
{
    step.Destination = DestClipboard;
    step.DynRequest = EncodeTaskDynamicRequest(copy.request);
    step.Rule.dateTime = copy.request.StartDate;
    SetCharts(step, copy.chartCount, copy.chartId1, copy.chartId2);
    step.ParamA = copy.copyChoice != 0 ? 1 : 0;
}

void FillPrintTaskStep(TaskStep& step, const PrintTaskStep& print)
{
    if (print.taskKind == kTaskKindTextReport) {
        FillTextReportTaskStep(step, print.report);
        step.Destination = DestPrint;
        return;
    }
    step.Destination = DestPrint;
    step.DynRequest = EncodeTaskDynamicRequest(print.request);
    step.Rule.dateTime = print.date;
    // The graphic ephemeris speaks of its radix chart only.
    SetCharts(step, print.taskKind == kTaskKindDynamicReport ? print.chartCount : std::int16_t{1},
              print.chartId1, print.chartId2);
}

void TaskListReportRecorder::RecordTextReportStep(const TextReportTaskStep& step)
{
    Record(TaskReport, [&](TaskStep& task) { FillTextReportTaskStep(task, step); });
}

void TaskListReportRecorder::RecordDynamicCopyStep(const DynamicCopyTaskStep& step)
{
    // Before any run the report speaks of no chart: a step made of it could
    // never be replayed.
    if (step.chartId1 < 1)
        return;
    Record(TaskDynamicReport, [&](TaskStep& task) { FillDynamicCopyTaskStep(task, step); });
}

void TaskListReportRecorder::RecordPrintStep(const PrintTaskStep& step)
{
    if (step.taskKind == kTaskKindDynamicReport && step.chartId1 < 1)
        return;
    Record(step.taskKind, [&](TaskStep& task) { FillPrintTaskStep(task, step); });
}

} // namespace zn
