// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_window_print.h"

#include <array>
#include <memory>

#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "data/tasks/page_task_step.h"
#include "pages/print/print_queue.h"
#include "pages/print/print_routines.h"
#include "ui/main/main_window_model.h"
#include "ui/print/page_print.h"
#include "ui/print/queue_print_host.h"
#include "ui/views/chart_view_model.h"

namespace zn {

// Turns the selected rows of the main chart list into a print request that can be carried out
// later. The ids and the page name are read once and copied into the request's two callbacks, so
// changing the selection or the menu afterwards does not alter the job. One callback prints
// directly and records task steps, the other adds one queue entry per chart.
std::vector<std::int16_t> SelectedMainChartIds(MainMenuHost& main)
{
    std::vector<std::int16_t> ids;
    const int count = main.GetChartCount();
    // Rows count from 1 and index ChartListIds directly. Rows beyond its end, or with an id of 0
    // or less, are skipped.
    for (int row = 1; row <= count; ++row)
        if (main.ChartItemIsSelected(row) && static_cast<std::size_t>(row) < ChartListIds.size() &&
            ChartListIds[static_cast<std::size_t>(row)] > 0)
            ids.push_back(ChartListIds[static_cast<std::size_t>(row)]);
    return ids;
}

PrintJobRequest MainMenuPrintRequest(MainMenuHost& main, bool grid)
{
    const std::vector<std::int16_t> ids = SelectedMainChartIds(main);
    const std::string page = ProgramSettings.ViewMenu[grid ? 3 : 0];
    const std::size_t n = ids.size();
    PrintJobRequest request;
    request.Source = "MainMenu";
    if (grid)
        request.Caption =
            n > 1 ? "Print " + std::to_string(n) + " Selected Grids" : "Print Current Aspect Grid";
    else
        request.Caption =
            n > 1 ? "Print " + std::to_string(n) + " Selected Charts" : "Print Current Chart";
    // The first copy that prints is what a recorded task keeps: one Page
    // step for every chart printed.
    auto recorded = std::make_shared<bool>(false);
    request.PrintCopy = [ids, page, recorded](PrinterPort& port, float colours,
                                              std::string& error) {
        // The first failure ends the copy before anything is recorded. If the second of three
        // charts fails, no step is kept, and a later complete copy records all three.
        for (std::int16_t id : ids)
            if (!PrintPageCopy(port, page, {0, id}, PagePrintOptionsNow(WheelType == 1), colours,
                               error))
                return false;
        if (!*recorded) {
            *recorded = true;
            for (std::int16_t id : ids)
                RecordPageTaskStep(DestPrint, page, FolderPaths[fpPages],
                                   ProgramSettings.MFCaptions, WheelType == 1, {0, id});
        }
        return true;
    };
    request.Queue = [ids, page](int copies) {
        if (!ThePrintQueue)
            return false;
        QueuePrintHost settings;
        for (std::int16_t id : ids) {
            // Each job carries a single chart in the first place; the other eleven stay 0. The
            // copy count applies to each job.
            std::array<std::int16_t, 12> charts{};
            charts[0] = id;
            if (!ThePrintQueue->AddToQueue(settings, page, charts, 0, 0, copies, false))
                return false;
        }
        return true;
    };
    return request;
}

} // namespace zn
