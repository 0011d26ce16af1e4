// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_recording.h"

#include <cstdint>

#include "core/messages/messages.h"
#include "data/tasks/task_list.h"
#include "platform/message_service.h"

namespace zn {

// Turns user actions into task steps: RecordTaskStep gives a step number, below 1 when there is no
// step to fill, the fields are written straight into that step of CurrentTaskList, and
// CheckRecordedStep follows once they are set.
void RecordFileSelectionStep(const std::string& name, int kind, int subkind, int chartId)
{
    const int n = RecordTaskStep(TaskSelectFile);
    if (n < 1)
        return;
    TaskStep& step = CurrentTaskList().Step(n);
    SetTaskText(step.ItemName, name);
    step.ParamA = static_cast<std::uint8_t>(kind);
    step.ParamB = static_cast<std::int16_t>(subkind);
    // Without a chart id the step names no source chart.
    if (chartId > 0) {
        step.ChartCount = 1;
        step.Charts[0] = static_cast<std::int16_t>(chartId);
    }
    CheckRecordedStep(n);
}

void RecordOpenChartStep(const OpenedChartStep& opened)
{
    // Tested before the range check, so opening a high record outside a recording shows no
    // message.
    if (!TaskRecording)
        return;
    // ParamB holds 16 bits; record 32768 would not fit the cast below.
    if (opened.Record < 1 || opened.Record > INT16_MAX) {
        ShowMessage("Record " + std::to_string(opened.Record) +
                        " is beyond what a task step can open again; the opening was not recorded.",
                    msg::Exclamation, "Zenthra");
        return;
    }
    const int n = RecordTaskStep(TaskOpenChart);
    if (n < 1)
        return;
    TaskStep& step = CurrentTaskList().Step(n);
    step.ChartRec = EncodeTaskChartRecord(opened.Chart);
    step.NewChart = static_cast<std::int16_t>(opened.ChartId);
    step.ParamB = static_cast<std::int16_t>(opened.Record);
    SetTaskText(step.FilePath, opened.Path.substr(0, 255));
    step.ParamA = opened.Ostrel ? 1 : 0;
    CheckRecordedStep(n);
}

void RecordSettingsStep(int kind)
{
    RecordTaskStep(kind);
}

} // namespace zn
