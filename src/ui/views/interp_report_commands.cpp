// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/interp_commands.h"

#include <string>

#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/settings/report_settings.h"
#include "platform/message_service.h"
#include "reports/interpretations/interp_reports.h"
#include "reports/interpretations/rtf_text.h"
#include "ui/shell/report_opening.h"

namespace zn {

namespace {

// Runs the firdaria and midpoint interpretation commands and holds the two steps that name and
// open a written report. Both commands check the slot, apply the interpretation file settings,
// take the output options once and let a builder fill the text, then pass it to
// WriteAndOpenInterpReport.
FirdariaReportOptions InterpReportOutputNow()
{
    FirdariaReportOptions options;
    options.rtf = ProgramSettings.RTFOn;
    options.defaultZoneHours = ProgramSettings.DefaultZoneHours;
    return options;
}

} // namespace

void ShowFirdariaInterps(int slot, int variant, int range)
{
    if (slot < 1 || slot > kChartSlots)
        return;
    ApplyInterpFileSettings();
    const FirdariaReportOptions options = InterpReportOutputNow();
    std::string text;
    // A builder that returns false ends the command before a file is touched.
    if (!BuildFirdariaInterpReport(slot, variant, range, options, text))
        return;
    // The flag that shaped the text also picks the extension, so the content and the file name
    // agree.
    WriteAndOpenInterpReport("firdaria", text, options.rtf);
}

void ShowMidpointInterps(int slot, int kind, float modulus, double orb)
{
    if (slot < 1 || slot > kChartSlots)
        return;
    ApplyInterpFileSettings();
    const FirdariaReportOptions options = InterpReportOutputNow();
    std::string text;
    if (!BuildMidpointInterpReport(slot, kind, modulus, orb, ReportSettingsNow(), options, text))
        return;
    WriteAndOpenInterpReport("Midpoint", text, options.rtf);
}

std::string InterpReportPath(const std::string& name, bool rtf)
{
    // The folder has to end with its separator, as the name is appended directly.
    return ViewedReportsFolder() + name + ReportFileExtension(rtf);
}

void OpenWrittenInterpReport(const std::string& path, bool written, const std::string& error)
{
    if (!written) {
        ShowMessage(FileOpenErrorText(path, 75, error), msg::Critical, "File Open Error");
        return;
    }
    OpenReportInWordProcessor(path);
}

} // namespace zn
