// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/subsid_entry_engine.h"

#include "calc/derived/combined_chart.h"
#include "calc/derived/subsidiary_request_bytes.h"
#include "core/settings/calc_settings.h"
#include "data/tasks/task_list.h"
#include "ui/common/combined_chart_step.h"
#include "ui/common/dialog_state.h"
#include "ui/database/new_chart.h"
#include "ui/entry/special_chart_search.h"

namespace zn {

// Hands the window's requests to the calculation engines. Begin copies the calculation options
// into settings_ and clears the cancel mark; Calc and CalcCombined both read that copy, so Begin
// has to run before the first chart of a command. New charts go on to KeepNewChart, and
// RecordTaskStep stores a request as a step of the current task list.
void EngineSubsidiaryCalculator::Begin()
{
    settings_ = DerivedChartOptions(CalcOptions());
    DialogCancelled = false;
}

bool EngineSubsidiaryCalculator::CheckBase(int slot, int chartClass, int chartType,
                                           std::string& text)
{
    return CheckSubsidiaryBase(slot, chartClass, chartType, text);
}

int EngineSubsidiaryCalculator::Calc(int baseSlot, const SubsidiaryRequestRecord& request)
{
    // Keeping is passed in as a callback that takes a slot, so it runs inside the engine call;
    // CalcCombined keeps its one chart after the call has returned.
    return RunSubsidiaryChart(
        baseSlot, 0, request, settings_, [](int slot) { KeepNewChart(slot, 0, false); }, progress_);
}

int EngineSubsidiaryCalculator::CalcCombined(const std::vector<std::int16_t>& ids, int count,
                                             const std::string& title1, const std::string& title2,
                                             const SubsidiaryRequestRecord& request)
{
    const int slot = CalcCombinedChart(ids, count, title1, title2, 0, request, settings_.combined,
                                       settings_.calc, RecordCombinedChartStep);
    KeepNewChart(slot, 0, false);
    return slot;
}

bool EngineSubsidiaryCalculator::TaskRecording()
{
    return zn::TaskRecording;
}

// Recorded before the chart is calculated, so the new chart's id is the one
// the chart list will give out next.
void EngineSubsidiaryCalculator::RecordTaskStep(const SubsidiaryRequestRecord& request,
                                                std::int16_t baseId, std::int16_t nextId)
{
    const int n = zn::RecordTaskStep(TaskCalculate);
    // A step number below 1 means there is no step to fill in.
    if (n < 1)
        return;
    TaskStep& step = CurrentTaskList().Step(n);
    step.SubsidRequest = EncodeTaskSubsidiaryRequest(request);
    step.Rule.dateTime = request.Details.DateTime;
    step.ChartCount = 1;
    // A base id of 0 comes from a run on an empty chart list.
    step.Charts[0] = baseId;
    step.NewChart = nextId;
    CheckRecordedStep(n);
}

} // namespace zn
