// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "calc/dynamic/dynamic_request.h"
#include "data/tasks/task_step.h"
#include "reports/text/report_task_recorder.h"

namespace zn {

// The request block of a dynamic run in the aligned 800-byte form task
// steps hold: the packed block's fields with the fillers that put each
// 16-bit field at an even offset and each 32-bit one at a multiple of 4.
std::string EncodeTaskDynamicRequest(const DynamicRequestBlock& request);
// The block a step keeps, back in the packed form's fields; false (block
// untouched) when the step's bytes are not a whole aligned block.
bool DecodeTaskDynamicRequest(const std::string& bytes, DynamicRequestBlock& request);

// The task steps the report commands' records make, filled into a step of
// the right kind (its Kind already set, its other fields zero apart from
// the date rule). Charts stay chart ids until recording stops.
void FillTextReportTaskStep(TaskStep& step, const TextReportTaskStep& report);
void FillDynamicCopyTaskStep(TaskStep& step, const DynamicCopyTaskStep& copy);
void FillPrintTaskStep(TaskStep& step, const PrintTaskStep& print);

// Appends each report command's step to the task list while recording is
// on; start-up installs it.
class TaskListReportRecorder : public ReportTaskRecorder {
  public:
    void RecordTextReportStep(const TextReportTaskStep& step) override;
    void RecordDynamicCopyStep(const DynamicCopyTaskStep& step) override;
    void RecordPrintStep(const PrintTaskStep& step) override;
};

} // namespace zn
