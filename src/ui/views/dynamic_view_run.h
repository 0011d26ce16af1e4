// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>

#include "calc/dynamic/dynamic_run.h"
#include "calc/dynamic/report_writer.h"
#include "platform/progress.h"

namespace zn {

// What a dynamic run run for the report window tells it.
struct DynamicViewRunHooks {
    // The report writer's progress while the run goes: the window shows the
    // writer's display and answers whether the run goes on.
    ProgressCallback progress;
    // Where the run stands, unless the caller's context has its own.
    std::function<void(const DynamicRunProgress& progress)> showProgress;
    // The writer's display once the run is over.
    std::function<void(const DynamicRunDisplay& display)> showDisplay;
};

// Runs the dynamic techniques for the report window: the program's report
// writer reports through `hooks` while the run goes (its own progress is
// handed back afterwards), a Cancel ends the run, and the run's messages and
// the writer's last display are shown once it is over.
void RunDynamicReportWith(const DynamicViewRunHooks& hooks, int requestType, int radixChartId,
                          int positionChartId, bool merge, DynamicRunContext& context);

} // namespace zn
