// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/interp_commands.h"

#include <string>

#include <QApplication>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_text.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/settings/report_settings.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "reports/interpretations/interp_reports.h"
#include "ui/shell/report_opening.h"
#include "ui/views/int_print_dialog.h"

namespace zn {

namespace {

// The report written whole to the viewed reports folder as `name` + the
// report extension, and opened in the word processor only once written.
void WriteAndOpenReport(const std::string& name, const std::string& text, bool rtf)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string path = ViewedReportsFolder() + name + ReportFileExtension(rtf);
    std::string error;
    const bool written = WriteFileAtomically(path, text, &error);
    QApplication::restoreOverrideCursor();
    if (!written) {
        ShowMessage(FileOpenErrorText(path, 75, error), msg::Critical, "File Open Error");
        return;
    }
    OpenReportInWordProcessor(path);
}

FirdariaReportOptions ReportOutputNow()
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
    const FirdariaReportOptions options = ReportOutputNow();
    std::string text;
    if (!BuildFirdariaInterpReport(slot, variant, range, options, text))
        return;
    WriteAndOpenReport("firdaria", text, options.rtf);
}

void ShowMidpointInterps(int slot, int kind, float modulus, double orb)
{
    if (slot < 1 || slot > kChartSlots)
        return;
    ApplyInterpFileSettings();
    const FirdariaReportOptions options = ReportOutputNow();
    std::string text;
    if (!BuildMidpointInterpReport(slot, kind, modulus, orb, ReportSettingsNow(), options, text))
        return;
    WriteAndOpenReport("Midpoint", text, options.rtf);
}

void ShowSynastryInterps(QWidget* parent, int slot1, int slot2)
{
    if (!PrepareSynastryInterps(slot1, slot2))
        return;
    IntPrintDialog dialog(parent, true, slot1, slot2);
    dialog.exec();
}

} // namespace zn
