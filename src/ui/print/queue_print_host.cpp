// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/print/queue_print_host.h"

#include <QApplication>

#include <algorithm>

#include "calc/chartlist/chart_list_management.h"
#include "core/settings/program_settings.h"
#include "core/settings/report_settings.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/nakshatra_set.h"
#include "pages/output/page_windows.h"
#include "pages/print/print_routines.h"
#include "pages/print/print_state.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_points.h"
#include "reports/text/text_report_dispatch.h"
#include "ui/print/page_print.h"
#include "ui/print/print_options_now.h"
#include "ui/print/print_wait_dialog.h"

namespace zn {

void QueuePrintHost::RestoreSettings(const QueueSavedSettings& s)
{
    RestoreQueueSettings(s, ReadNakshatraColourFile);
}

bool QueuePrintHost::PrintCopy(const QueueItem& job, std::string& error)
{
    if (port_ == nullptr) {
        error = "no printer";
        return false;
    }
    if (job.IsReport()) {
        const int first = ChartSlotOfId(job.JobCharts[0]);
        const int second = job.JobCharts[1] != 0 ? ChartSlotOfId(job.JobCharts[1]) : 0;
        if (first < 1 || (job.JobCharts[1] != 0 && second < 1)) {
            error = "a chart of the report is no longer loaded";
            return false;
        }
        ReportChartSlot = static_cast<std::int16_t>(first);
        ReportSecondSlot = static_cast<std::int16_t>(second);
        ReportSettings settings = ReportSettingsOf(ProgramSettings);
        settings.glyphs = ProgramReportGlyphs();
        if (!GenerateTextReport(std::stoi(job.JobName.substr(6)), settings)) {
            error = "no such report";
            return false;
        }
        PrintOptions options = PrintOptionsNow();
        options.ColourCount = static_cast<int>(PrintColourCount);
        const PrintResult printed =
            PrintTextReport(*port_, TheReportBuffer(), options, "Zenthra Report", ShowPrintStatus);
        error = printed.Error;
        return printed.Ok;
    }
    if (job.IsPage()) {
        std::vector<std::int16_t> ids(1, 0);
        for (std::int16_t id : job.JobCharts)
            if (id > 0)
                ids.push_back(id);
        // The dial pointer of the first chart window as it was queued, for
        // this copy only.
        const bool pointer = PageWindows.WindowWheelCount[1] >= 1;
        const std::size_t wheels =
            static_cast<std::size_t>(std::min<int>(PageWindows.WindowWheelCount[1], kWindowCharts));
        WheelLayoutRecord saved;
        if (pointer) {
            WheelLayoutRecord& l = PageWindows.WindowWheelLayout[1][wheels];
            saved = l;
            l.PointerPosition = job.PointerAngle;
            l.PointerChartRef = job.PointerChart;
        }
        const bool ok = PrintPageCopy(*port_, job.JobName, ids,
                                      PagePrintOptionsNow(job.Settings.WheelType == 1),
                                      PrintColourCount, error);
        if (pointer) {
            WheelLayoutRecord& l = PageWindows.WindowWheelLayout[1][wheels];
            l.PointerPosition = saved.PointerPosition;
            l.PointerChartRef = saved.PointerChartRef;
        }
        return ok;
    }
    // A dynamic or ephemeris job without its entry form's fields, or
    // without the dynamic windows, prints nothing and counts as done.
    DynamicJobServices& dynamic = InstalledDynamicJobServices();
    if (!job.Dynamic || !dynamic.PrintCopy)
        return true;
    bool cancelled = false;
    const bool ok = dynamic.PrintCopy(job, *port_, cancelled, error);
    copyCancelled_ = cancelled;
    return ok || cancelled;
}

void QueuePrintHost::ShowProgress(const std::string& prompt)
{
    ShowPrintStatus(prompt);
}

void QueuePrintHost::Beep()
{
    SoundBeep();
}

bool QueuePrintHost::CancelRequested()
{
    QApplication::processEvents();
    return CancelRequest;
}

} // namespace zn
