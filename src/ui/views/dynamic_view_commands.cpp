// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/dynamic_view_commands.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "calc/dynamic/dynamic_event_info.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/program_dynamic_state.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "pages/fonts/font_manager.h"
#include "pages/print/dynamic_print.h"
#include "platform/message_service.h"
#include "reports/interpretations/dynamic_interp_report.h"
#include "ui/common/control_helpers.h"
#include "ui/common/dynamic_run_cancel.h"
#include "ui/print/print_options_now.h"
#include "ui/shell/report_opening.h"
#include "ui/views/dynamic_view_model.h"

namespace zn {

// Carries out the report window's commands on state the whole program shares: one DynamicReport,
// the switches, sort key and columns in DynamicState, and the margins and fonts in
// ProgramSettings. Functions that need the report go through ProgramDynamicReport, which makes it
// when absent, so a command can come before any run. The hook methods pass that report on to
// whichever window installed a callback, or show a message when none did. Font and frame helpers
// turn settings into device pixels, and the print request ties report, columns and options
// together for a later print.
DynamicReportClass& ProgramDynamicReport()
{
    if (!DynamicReport)
        DynamicReport = MakeProgramDynamicReport();
    return *DynamicReport;
}

int DynamicViewButtonIndex(const std::string& name)
{
    // The order must match kDynamicViewButtonRows, because the position found here is used as the
    // row there. The assertion below compares only the counts, so swapping two names on one side
    // still compiles.
    static const char* const names[] = {"Print", "Copy", "Export", "Map",   "Info",
                                        "View",  "New",  "Quit",   "Cancel"};
    static_assert(std::size(names) == std::size(kDynamicViewButtonRows));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (name == names[i])
            return static_cast<int>(i);
    }
    return -1;
}

DynamicStyleSwitches CurrentDynamicStyleSwitches()
{
    return {DynamicState.DynGlyphsOn != 0, DynamicState.DynColorsOn != 0,
            DynamicState.DynBoldOn != 0};
}

void SetDynamicStyleSwitches(const DynamicStyleSwitches& switches)
{
    // On is stored as -1, the Basic value of True; CurrentDynamicStyleSwitches accepts any
    // non-zero value as on.
    DynamicState.DynGlyphsOn = switches.glyphs ? -1 : 0;
    DynamicState.DynColorsOn = switches.colours ? -1 : 0;
    DynamicState.DynBoldOn = switches.bold ? -1 : 0;
}

void SortProgramDynamicReport(int key, const std::function<std::pair<int, int>()>& grouping)
{
    // Stored before sorting, so the key stays chosen even when the sort below throws.
    DynamicState.DynSort = static_cast<std::int16_t>(key);
    // This runs outside the try, so an exception from the grouping callback reaches the caller;
    // only a failing sort is swallowed.
    const auto [period, unit] = grouping ? grouping() : ReportRequestGrouping();
    try {
        ProgramDynamicReport().Sort(key, period, unit);
    } catch (const std::exception&) {
        // The order stays as it was.
    }
}

void RestoreDynamicRunColumns()
{
    bool differentPositionChart = false;
    bool severalRadixCharts = false;
    DynamicRunColumnFlags(differentPositionChart, severalRadixCharts);
    AddDynamicChartColumns(DynamicState.DynamicReportColumns, differentPositionChart,
                           severalRadixCharts);
}

bool DeleteDynamicReportLine(int line)
{
    try {
        // The line number is not checked here: a line the report rejects by throwing comes back to
        // the caller as false.
        ProgramDynamicReport().DeleteLine(line);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void ExportProgramDynamicInterps()
{
    DynamicEventGrouping grouping(DynamicState, CalcOptions());
    ExportDynamicInterpretations(ProgramDynamicReport(), grouping,
                                 MakeDynamicInterpOptions(DynamicState.Blocks[drtReport]),
                                 OpenReportInWordProcessor);
}

DrawColour DynamicReportBackColour()
{
    return ResolveColour(ProgramSettings.BackColor);
}

DrawColour DynamicReportForeColour()
{
    return ContrastColour;
}

FontRequest DynamicScreenFont(int pixelsPerInch)
{
    FontRequest font;
    font.Face = FontManager::kStdScreenFont;
    font.Height = DynamicFontPixels(kDynamicScreenPoints, pixelsPerInch);
    return font;
}

std::string DynamicPrinterFace()
{
    return TheFontManager ? TheFontManager->PrinterFont() : FontManager::kStdTTFont;
}

FontRequest DynamicPrinterFont(float points, int pixelsPerInchY)
{
    FontRequest font;
    font.Face = DynamicPrinterFace();
    font.Height = DynamicFontPixels(points, pixelsPerInchY);
    return font;
}

int DynamicFontPixels(double points, int pixelsPerInch)
{
    // A point is 1/72 inch, so 9 points at 96 pixels per inch give 12 pixels and at 600 give 75.
    // The floor of 1 keeps tiny sizes from becoming a zero height.
    return std::max(1, RoundEven(points * pixelsPerInch / 72.0));
}

float DynamicPrintPoints()
{
    // Zero and negative sizes both count as unset.
    return ProgramSettings.RepFontSize > 0 ? ProgramSettings.RepFontSize : 9;
}

DynamicPrintFrame DynamicPrintFrameOf(int horzRes, int vertRes)
{
    const ProgramSettingsData& s = ProgramSettings;
    DynamicPrintFrame frame;
    // Margins are fractions of the page, not lengths. With 5000 by 6000 pixels and left, right and
    // top margins of 0.05, left is 250, width 4500 and top 330, the extra 0.005 adding 30 pixels.
    frame.left = RoundEven(static_cast<double>(horzRes) * s.LMargin);
    frame.top = RoundEven(static_cast<double>(vertRes) * (s.TMargin + 0.005));
    frame.width = RoundEven(static_cast<double>(horzRes) * (1.0 - s.LMargin - s.RMargin));
    return frame;
}

std::vector<std::string> DynamicHeaderLines(const std::string& headerText)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = headerText.find("\r\n"); at != std::string::npos;
         at = headerText.find("\r\n", from)) {
        lines.push_back(headerText.substr(from, at - from));
        from = at + 2;
    }
    // The rest after the last break is added even when empty, so "A\r\n" gives "A" and "", and an
    // empty text gives one empty line. A lone LF does not cut.
    lines.push_back(headerText.substr(from));
    return lines;
}

bool DynamicViewHooks::ColumnsChosen() const
{
    // Cleared before the hook is tested, so the cancel request is dropped even when no chooser is
    // installed.
    DynamicCancelRequested = false;
    if (!chooseColumns) {
        ShowMessage("The column chooser is not in this version.", msg::OKOnly | msg::Information,
                    kDynamicViewCaption);
        return false;
    }
    return chooseColumns();
}

void DynamicViewHooks::CopyProgramReport() const
{
    if (copyReport)
        copyReport(ProgramDynamicReport());
    else
        ShowMessage("Copying the report is not in this version.", msg::OKOnly | msg::Information,
                    kDynamicViewCaption);
}

bool DynamicViewHooks::ShowLineChart(int line) const
{
    DynamicReportClass& report = ProgramDynamicReport();
    // Checked before the hook, so a line outside the report returns false without a message and
    // TrIndex only sees lines from 1 to TranLines.
    if (line < 1 || line > report.TranLines())
        return false;
    if (!showEventChart) {
        ShowMessage("The event chart is not in this version.", msg::OKOnly | msg::Information,
                    kDynamicViewCaption);
        return false;
    }
    // The chart takes an event index, not a line number, so the displayed line is translated
    // first.
    showEventChart(report, report.TrIndex(line));
    return true;
}

PrintJobRequest DynamicReportPrintRequest(const std::string& prompt, int boxWidth,
                                          std::function<void(const std::string&)> status)
{
    PrintJobRequest request;
    request.Source = "DynamicView";
    request.Caption = "Print Current Dynamic Report";
    request.Prompt = prompt;
    DynamicPrintJob job;
    // Header, columns and request block are copied now, so later changes to DynamicState do not
    // reach this job.
    job.HeaderText = DynamicState.DynamicHeaderText;
    job.Columns = DynamicState.DynamicReportColumns;
    job.BoxWidth = boxWidth;
    job.Request = DynamicState.Blocks[drtReport];
    // The job is captured by value because the callback can outlive this function. The report and
    // the print options are fetched only when it runs, so a sort or deletion made in between shows
    // up in the print.
    request.PrintCopy = [job, status = std::move(status)](PrinterPort& port, float colours,
                                                          std::string& error) {
        PrintOptions options = PrintOptionsNow();
        options.ColourCount = static_cast<int>(colours);
        const PrintResult printed = PrintDynamicReport(port, ProgramDynamicReport(), job, options,
                                                       "Zenthra Dynamic Report", status);
        error = printed.Error;
        return printed.Ok;
    };
    return request;
}

} // namespace zn
