#include "ui/views/interp_commands.h"

#include <string>

#include <QApplication>

#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "reports/interpretations/interp_reports.h"
#include "ui/shell/report_opening.h"

namespace zn {

void ShowFirdariaInterps(int slot, int variant, int range)
{
    if (slot < 1 || slot > kChartSlots)
        return;
    ApplyInterpFileSettings();
    FirdariaReportOptions options;
    options.rtf = ProgramSettings.RTFOn;
    options.defaultZoneHours = ProgramSettings.DefaultZoneHours;
    std::string text;
    if (!BuildFirdariaInterpReport(slot, variant, range, options, text))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string path =
        FolderPaths[fpReportsGraphics] + "firdaria" + ReportFileExtension(options.rtf);
    std::string error;
    const bool written = WriteFileAtomically(path, text, &error);
    QApplication::restoreOverrideCursor();
    if (!written) {
        ShowMessage(FileOpenErrorText(path, 75, error), msg::Critical, "File Open Error");
        return;
    }
    OpenReportInWordProcessor(path);
}

} // namespace zn
