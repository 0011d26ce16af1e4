// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_step_setup.h"

#include "calc/chartlist/chart_list_management.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_points.h"
#include "reports/text/text_report_dispatch.h"
#include "ui/print/print_wait_model.h"

namespace zn {

// Prepares recorded Page and Report steps for output by turning the task's chart numbers into
// loaded charts and putting the recorded options into the shared ProgramSettings. Both paths check
// their charts before writing any setting, so a chart that is not available leaves the settings
// untouched. The report path goes on to write the report itself, while the page path hands back
// the page and its chart sets for drawing. The PDF request stands apart and only describes a save
// dialog.
bool LoadTaskPage(const TaskStep& step, const TaskChartTable& charts, TaskPageSetup& setup,
                  std::string& error)
{
    setup.pageFile = TaskPageFilePath(step, FolderPaths[fpPages], FolderPaths[fpProgram]);
    if (!DataFileExists(setup.pageFile)) {
        error = "the page file " + setup.pageFile + " does not exist";
        return false;
    }
    setup.page = ReadPageFile(setup.pageFile, -1, true);
    if (!setup.page) {
        error = "the page file " + setup.pageFile + " cannot be read";
        return false;
    }
    // The ids run parallel to step.Charts, so index `i` finds the task's own chart number for the
    // message while the id is what gets checked. An id below 1 is rejected before any slot lookup.
    const std::vector<std::int16_t> ids = TaskStepChartIds(step, charts);
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] < 1 || ChartSlotOfId(ids[i]) < 1) {
            error = "chart " + std::to_string(step.Charts[i]) + " of the task is not available";
            return false;
        }
    // An empty result is reported as too few charts, for example a page that needs 2 and a step
    // that has 1.
    setup.chartSets = TaskPageChartSets(ids, setup.page->NumCharts);
    if (setup.chartSets.empty()) {
        error = "the page needs " + std::to_string(setup.page->NumCharts) +
                " charts, the step has " + std::to_string(ids.size());
        return false;
    }
    // The captions and style the step was recorded with stay in force.
    ProgramSettings.MFCaptions = step.ParamB != 0;
    // Only the value 1 turns the dial on, whereas any nonzero ParamB turns the captions on.
    setup.dial = step.ParamC == 1;
    return true;
}

// The report charts of a step: its first chart, and its second when it
// names two.
bool TaskReportSlots(const TaskStep& step, const TaskChartTable& charts, int& first, int& second,
                     std::string& error)
{
    const std::vector<std::int16_t> ids = TaskStepChartIds(step, charts);
    // Slot 0 stands for no chart; an id below 1 gets it without a lookup.
    first = ids.empty() || ids[0] < 1 ? 0 : ChartSlotOfId(ids[0]);
    second = ids.size() >= 2 && ids[1] >= 1 ? ChartSlotOfId(ids[1]) : 0;
    // Loading the second chart may have taken the first one's slot.
    if (first >= 1 && first == second)
        first = ChartSlotOfId(ids[0]);
    // A second slot of 0 is an error only when the step names two charts. A step with one chart
    // passes with `second` left at 0.
    if (first < 1 || (ids.size() >= 2 && second < 1)) {
        error = ids.empty() ? "the step names no chart" : "a chart of the task is not available";
        return false;
    }
    return true;
}

bool GenerateTaskReport(const TaskStep& step, const TaskChartTable& charts, int& first, int& second,
                        const ReportGlyphs& glyphs, ReportSettings& settings, std::string& error)
{
    if (!TaskReportSlots(step, charts, first, second, error))
        return false;
    // The options the report was made with stay in force.
    ProgramSettings.RepModulus = step.RepModulus;
    ProgramSettings.RepOrb = static_cast<double>(step.RepOrb);
    ProgramSettings.RulershipLevel = step.RulershipLevel;
    ProgramSettings.RepGlyphsOn = step.RepGlyphsOn != 0;
    ProgramSettings.RepColorsOn = step.RepColorsOn != 0;
    ProgramSettings.RepBoldOn = step.RepBoldOn != 0;
    ProgramSettings.RepHeaderOn = step.RepHeaderOn != 0;
    // The four flags are passed on in the order glyphs, colours, bold, header, after the
    // assignments above have given them the step's values.
    SetReportSwitches({ProgramSettings.RepGlyphsOn, ProgramSettings.RepColorsOn,
                       ProgramSettings.RepBoldOn, ProgramSettings.RepHeaderOn});
    ReportChartSlot = static_cast<std::int16_t>(first);
    ReportSecondSlot = static_cast<std::int16_t>(second);
    // Taken once the options and slots are in place; the caller's glyphs then replace those in the
    // settings.
    settings = ReportSettingsNow();
    settings.glyphs = glyphs;
    // A failure here comes after the options and report slots have changed, and they are not put
    // back.
    if (!GenerateTextReport(step.ReportNumber, settings)) {
        error = "there is no report of kind " + std::to_string(step.ReportNumber);
        return false;
    }
    return true;
}

SaveDialogRequest TaskPdfFileRequest()
{
    SaveDialogRequest request;
    request.title = kPrintPdfCaption;
    request.initialFolder = FolderPaths[fpReportsGraphics];
    request.defaultExtension = "pdf";
    request.filter = "PDF Files (*.pdf)|*.pdf";
    request.fileName = "Zenthra.pdf";
    request.flags = 0x2; // ask before replacing a file
    return request;
}

} // namespace zn
