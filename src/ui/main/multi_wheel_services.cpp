// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/multi_wheel_services.h"

#include <QApplication>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "calc/aspects/ashtkoot.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "data/tasks/page_task_step.h"
#include "pages/print/print_queue.h"
#include "pages/render/page_renderer.h"
#include "platform/message_service.h"
#include "ui/entry/multi_wheel_model.h"
#include "ui/print/page_print.h"
#include "ui/print/print_wait_dialog.h"
#include "ui/print/queue_print_host.h"
#include "ui/views/chart_view.h"
#include "ui/views/chart_view_model.h"
#include "ui/views/interp_commands.h"
#include "ui/views/report_view.h"
#include "ui/views/report_view_model.h"

namespace zn {

// Carries out what the multi-wheel selection window asks for, passing its page and charts to the
// chart view, the interpretations, the report view or the print dialog. The choice is read from
// the shared MultiWheelCharts, whose places count from 1, so the lists built here start with a 0
// that keeps the numbering the same. A print request holds its own copies of page and charts, so a
// later choice in the window doesn't change it.
void MainMultiWheelServices::ViewPage(const std::string& pageFile)
{
    std::vector<std::int16_t> charts{0};
    for (int w = 1; w <= MultiWheelChartCount; ++w)
        charts.push_back(MultiWheelCharts[static_cast<size_t>(w)]);
    TheChartView().OpenPage(pageFile, charts);
}

void MainMultiWheelServices::Interpret(int slot1, int slot2)
{
    ShowSynastryInterps(QApplication::activeWindow(), slot1, slot2);
}

void MainMultiWheelServices::ShowReports(int slot1, int slot2, bool ashtkoot)
{
    // The report window lists the two Ashtkoot reports while the mode is on.
    AshtkootReportMode = ashtkoot;
    // The mode is written on each call and before the view opens, so an ordinary report also
    // clears what an Ashtkoot report left on.
    ShowReportView(slot1, slot2);
}

void MainMultiWheelServices::Print()
{
    ShowPrintWait(MultiWheelPrintRequest(), QApplication::activeWindow());
}

PrintJobRequest MultiWheelPrintRequest()
{
    const std::string page = MultiWheelPageFile;
    std::vector<std::int16_t> charts{0};
    // At most twelve charts are taken, as many as the queue's id array holds.
    for (int w = 1; w <= MultiWheelChartCount && w <= 12; ++w)
        charts.push_back(MultiWheelCharts[static_cast<size_t>(w)]);
    PrintJobRequest request;
    request.Source = "MultiWheel";
    // The flag is shared, so copies of the closure see the same one: three printed copies record a
    // single step, and a failed first copy leaves the step to the next.
    auto recorded = std::make_shared<bool>(false);
    request.PrintCopy = [page, charts, recorded](PrinterPort& port, float colours,
                                                 std::string& error) {
        // Page and charts are fixed in the request, but WheelType is read as each copy prints.
        const bool printed =
            PrintPageCopy(port, page, charts, PagePrintOptionsNow(WheelType == 1), colours, error);
        // The first copy that prints is the step a recorded task keeps.
        if (printed && !*recorded) {
            *recorded = true;
            RecordPageTaskStep(DestPrint, page, FolderPaths[fpPages], ProgramSettings.MFCaptions,
                               WheelType == 1, charts);
        }
        return printed;
    };
    // The window's dial pointer is not kept with the job.
    request.Queue = [page, charts](int copies) {
        std::array<std::int16_t, 12> ids{};
        // Shifts the charts from places 1 to 12 down to 0 to 11; with two charts, ids 0 and 1 are
        // filled and the rest stay 0.
        for (std::size_t i = 1; i < charts.size() && i <= ids.size(); ++i)
            ids[i - 1] = charts[i];
        QueuePrintHost settings;
        // Without a print queue the job counts as not queued and the result is false.
        return ThePrintQueue && ThePrintQueue->AddToQueue(settings, page, ids, 0, 0, copies, false);
    };
    return request;
}

void MainMultiWheelServices::SetAshtkootPartner(int slot, bool male)
{
    // The namespace is needed because the method of the same name would hide the free function.
    zn::SetAshtkootPartner(slot, true, male ? "Male" : "Female");
}

} // namespace zn
