// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_setups.h"
#include "core/time/date_rule.h"
#include "data/tasks/task_step.h"
#include "ui/tasks/task_output_model.h"

namespace zn {

// What a Dynamic Report step reaches of the windows, installed by the main
// window: the dynamic entry window's run on chart ids (position 0: the
// dynamic chart) with the dynamic settings in force, into the dynamic report
// window; and hiding that window. Unset, the step fails with its reason.
struct TaskDynamicWindows {
    std::function<void(int radixId, int positionId, bool merge)> runReport;
    std::function<void()> hideReport;
};
void InstallTaskDynamicWindows(TaskDynamicWindows windows);

// The date rule a recorded run keeps. The entry window's rule is kept when
// it is relative (to now or to the dynamic chart) and still gives the start
// date the run used; a fixed rule, a rule never set, or one the user typed
// over, becomes the fixed start date, so the step replays the date that ran.
DateRule DynamicStepDateRule(const DateRuleRecord& entryRule, const DateTimeRecord& start,
                             const DateTimeRecord& radixDate, const DateTimeRecord& now);

// A report run made for the dynamic report window, appended as a Dynamic
// Report step shown in the window while recording is on: the run's block,
// its date rule, the charts (the position chart a second one when it
// differs) and the merge flag.
void RecordDynamicReportRun(const DynamicRequestBlock& block, int radixId, int positionId,
                            bool merge, const DateRuleRecord& entryRule);

// The base date a step's rule is evaluated against: the present moment; for
// a rule relative to a chart the date of task chart DateRuleChart, or of the
// step's dynamic chart when it names none, as the entry window evaluates it.
// False with the reason when that chart is not available.
bool DynamicStepBaseDate(const TaskStep& step, const TaskChartTable& charts,
                         const DateTimeRecord& now, DateTimeRecord& base, std::string& error);

// Replays a Dynamic Report step on the pass's task charts: the recorded
// request with the start date of its rule becomes the dynamic settings in
// force, the report is run into the dynamic report window (merged with the
// last one when ParamB is 1), then printed (8) or copied (6; ParamA 1
// replaces the clipboard's text, 0 appends). Print and copy use the report
// in force when it was made by the same request on the same charts, so a
// merged report is kept; otherwise they run it first. ParamC hides the
// window afterwards. False with the reason ends the pass.
bool PerformDynamicReportStep(TaskStep& step, const TaskChartTable& charts, std::string& error);

} // namespace zn
