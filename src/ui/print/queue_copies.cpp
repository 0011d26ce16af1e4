// SPDX-License-Identifier: AGPL-3.0-or-later
// The parts of a queued copy that go through the report store and the page
// renderer: the charts and report of a report job, the charts, dial
// pointer and copy of a page job.
#include "ui/print/queue_copies.h"

#include <algorithm>

#include "calc/chartlist/chart_list_management.h"
#include "core/settings/program_settings.h"
#include "core/settings/report_glyphs.h"
#include "core/settings/report_settings.h"
#include "pages/output/page_windows.h"
#include "pages/print/print_state.h"
#include "reports/text/report_points.h"
#include "reports/text/text_report_dispatch.h"
#include "ui/print/page_print.h"

namespace zn {

// Prepares and prints queued jobs with the charts they were queued with. A report job has its
// chart ids turned into slots, which are set globally before the report text is generated. A page
// job is printed while a guard object holds the job's dial pointer in the shared window layout,
// and the window's own pointer returns when the guard goes.
bool MakeQueuedReport(const QueueItem& job, const ReportGlyphs& glyphs, std::string& error)
{
    const int first = ChartSlotOfId(job.JobCharts[0]);
    const int second = job.JobCharts[1] != 0 ? ChartSlotOfId(job.JobCharts[1]) : 0;
    // An id of 0 for the second chart means there is none and passes as slot 0; any other id must
    // still have a slot of 1 or more.
    if (first < 1 || (job.JobCharts[1] != 0 && second < 1)) {
        error = "a chart of the report is no longer loaded";
        return false;
    }
    ReportChartSlot = static_cast<std::int16_t>(first);
    ReportSecondSlot = static_cast<std::int16_t>(second);
    ReportSettings settings = ReportSettingsOf(ProgramSettings);
    settings.glyphs = glyphs;
    // The report number is read from the seventh character of the job name, so digits must stand
    // there.
    if (!GenerateTextReport(std::stoi(job.JobName.substr(6)), settings)) {
        error = "no such report";
        return false;
    }
    return true;
}

std::vector<std::int16_t> QueuedPageChartIds(const QueueItem& job)
{
    std::vector<std::int16_t> ids(1, 0);
    // Charts 5 and 0 give the list 0, 5.
    for (std::int16_t id : job.JobCharts)
        if (id > 0)
            ids.push_back(id);
    return ids;
}

QueuedDialPointer::QueuedDialPointer(const QueueItem& job)
{
    // With no wheel in the window layout_ stays null, and the destructor then restores nothing.
    if (PageWindows.WindowWheelCount[1] < 1)
        return;
    const std::size_t wheels =
        static_cast<std::size_t>(std::min<int>(PageWindows.WindowWheelCount[1], kWindowCharts));
    // The layout is picked by the number of wheels, limited to kWindowCharts.
    layout_ = &PageWindows.WindowWheelLayout[1][wheels];
    savedPosition_ = layout_->PointerPosition;
    savedChart_ = layout_->PointerChartRef;
    layout_->PointerPosition = job.PointerAngle;
    layout_->PointerChartRef = job.PointerChart;
}

QueuedDialPointer::~QueuedDialPointer()
{
    if (layout_ == nullptr)
        return;
    layout_->PointerPosition = savedPosition_;
    layout_->PointerChartRef = savedChart_;
}

bool PrintQueuedPageCopy(PrinterPort& port, const QueueItem& job, std::string& error)
{
    // The guard needs a name: an unnamed temporary would put the window's pointer back before the
    // page is drawn.
    const QueuedDialPointer pointer(job);
    return PrintPageCopy(port, job.JobName, QueuedPageChartIds(job),
                         PagePrintOptionsNow(job.Settings.WheelType == 1), PrintColourCount, error);
}

} // namespace zn
