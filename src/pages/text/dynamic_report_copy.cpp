// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/text/dynamic_report_copy.h"

#include <exception>

#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "pages/text/dynamic_report_lines.h"
#include "reports/text/report_clipboard.h"
#include "reports/text/report_task_recorder.h"

namespace zn {

// Builds a dynamic report as tabbed text and hands it to the clipboard. The heading comes from the
// report's settings, the rest from DrawDynamicReport, called once per display line. The copy asks
// for the user's choice first, so a cancel returns before text is built or a step recorded; a
// failed build still reaches FinishClipboardCopy with its message and partial text, and is
// recorded.
bool AppendDynamicReportText(DynamicReportClass& report, std::string& text, std::string& failure)
{
    try {
        text += "DYNAMIC REPORT\r\n\r\n";
        const DynamicSettings& settings = report.RequestSettings();
        text += settings.DynamicHeaderText + "\r\n\r\n";
        const DynamicColumnLayout& columns = settings.DynamicReportColumns;
        for (int c = 1; c <= columns.Count; ++c)
            text += DynamicColumnHeader(columns.Columns[static_cast<std::size_t>(c)].Kind) + "\t";
        text += "\r\n\r\n";
        DynamicLineTarget target;
        // Makes the cells use abbreviations even when the report itself shows glyphs.
        target.GlyphsOff = true;
        std::string line;
        for (int e = 1; e <= report.TranLines(); ++e) {
            DrawDynamicReport(report, dldTabbedText, target, 0, report.TrIndex(e), line, columns,
                              true);
            // An index of 0 or below leaves the line empty, which gives a blank line here. A line
            // that fails midway is not added.
            text += line + "\r\n";
        }
        text += "\r\n*** END REPORT ***\r\n";
    } catch (const std::exception& e) {
        failure = e.what();
        return true;
    } catch (...) {
        failure = "Unknown error";
        return true;
    }
    return false;
}

void CopyDynamicReportToClipboard(DynamicReportClass& report, int mode)
{
    const ClipboardChoice choice = AskClipboardChoice(mode);
    if (choice.cancelled)
        return;
    std::string text;
    std::string failure;
    const bool failed = AppendDynamicReportText(report, text, failure);
    FinishClipboardCopy(choice, text, failure, failed);

    DynamicCopyTaskStep step;
    step.request = report.RequestSettings().Blocks[0];
    step.chartId1 = report.RadixDynChartID();
    // A second chart is recorded just when the position chart differs from the radix chart.
    if (report.RadixPosChartID() != report.RadixDynChartID()) {
        step.chartCount = 2;
        step.chartId2 = report.RadixPosChartID();
    }
    step.copyChoice = static_cast<std::uint8_t>(choice.stored);
    CurrentReportTaskRecorder().RecordDynamicCopyStep(step);
}

} // namespace zn
