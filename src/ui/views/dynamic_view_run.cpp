// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/dynamic_view_run.h"

#include "calc/dynamic/dynamic_settings.h"
#include "core/settings/program_settings.h"
#include "ui/common/dynamic_run_cancel.h"
#include "ui/common/dynamic_run_messages.h"

namespace zn {

void RunDynamicReportWith(const DynamicViewRunHooks& hooks, int requestType, int radixChartId,
                          int positionChartId, bool merge, DynamicRunContext& context)
{
    ReportWriter& writer = DynamicReportWriter();
    ReportWriterOptions options = writer.Options();
    const ProgressCallback before = options.Progress;
    options.Progress = hooks.progress;
    // The print preview can always print, to a PDF file at least.
    options.PrinterAvailable = true;
    writer.SetOptions(options);
    if (!context.writer)
        context.writer = &writer;
    if (!context.showProgress)
        context.showProgress = hooks.showProgress;
    if (!context.keepRunning)
        context.keepRunning = KeepDynamicRunGoing;
    // The engine takes the Maximum Accuracy choice of the menu as it is now.
    DynamicState.DynFullAccuracyOn = ProgramSettings.DynFullAccuracyOn;
    DynamicRunRecord record;
    {
        // A cancel that came after the run's last step ends nothing else.
        const DynamicCancelScope cancelScope;
        record = CalcDynamic(requestType, radixChartId, positionChartId, merge, context);
    }
    ShowDynamicRunMessages(record);
    if (hooks.showDisplay)
        hooks.showDisplay(writer.Display());
    options.Progress = before;
    writer.SetOptions(options);
}

} // namespace zn
