// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_output_steps.h"

#include <string>

#include "core/settings/report_settings.h"
#include "pages/print/print_routines.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_clipboard.h"
#include "ui/print/print_options_now.h"
#include "ui/tasks/task_step_setup.h"

namespace zn {

// Replays a Report step: generates the report, shows it if a window callback is installed, then
// sends it to the chosen destination. Generation must come first, because printing reads the
// shared report buffer it fills. Window access goes through callbacks that may be unset, so they
// are tested before use. A print failure is kept in `done` instead of returning at once, so a step
// that asks for it still hides the report window.
bool PerformTaskReportStep(const TaskStep& step, const TaskChartTable& charts,
                           const ReportGlyphs& glyphs, std::string& error)
{
    int first = 0, second = 0;
    ReportSettings settings;
    if (!GenerateTaskReport(step, charts, first, second, glyphs, settings, error))
        return false;
    const TaskOutputWindows& windows = InstalledTaskOutputWindows();
    if (windows.showReport) {
        windows.showReport(first, second);
        LetTaskWindowsPaint();
    }
    bool done = true;
    switch (step.Destination) {
    case DestView:
        if (!windows.selectReport) {
            error = "the report window is not open";
            return false;
        }
        // The step counts reports from 1 and the selection from 0, so report 1 selects entry 0.
        windows.selectReport(step.ReportNumber - 1);
        break;
    case DestPrint:
        done = PrintTaskTextReport(error);
        break;
    case DestClipboard:
        // The answer given when it was recorded: 1 replaces, 0 appends.
        CopyReportToClipboard(step.ParamA == 1 ? 1 : 0, settings);
        break;
    default:
        break;
    }
    if (step.ParamC == 1 && windows.hideReport)
        windows.hideReport();
    return done;
}

bool PrintTaskTextReport(std::string& error)
{
    // The callback hands its failure text back through `failure`, so the reason reaches the
    // caller's `error`.
    return PrintOnTaskPrinter(
        [](PrinterPort& port, std::string& failure) {
            const PrintResult printed =
                PrintTextReport(port, TheReportBuffer(), PrintOptionsNow(), "Zenthra Report");
            failure = printed.Error;
            return printed.Ok;
        },
        error);
}

} // namespace zn
