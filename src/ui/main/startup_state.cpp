// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/startup_state.h"

#include <QAction>

#include "calc/dynamic/program_dynamic_state.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/shell/chart_command_state.h"
#include "core/tables/vocabulary.h"
#include "core/time/timezone_list.h"
#include "pages/print/print_queue.h"
#include "ui/main/main_window.h"
#include "ui/main/startup_loading.h"
#include "ui/print/dialog_print_wait.h"
#include "ui/print/queue_print_host.h"
#include "ui/shell/splash_window.h"
#include "ui/views/chart_view_model.h"

namespace zn {

int RestorePreviousCharts(MainMenu& main, Initial* splash)
{
    return RestoreRetainedCharts(main, [splash] {
        if (splash)
            splash->hide();
    });
}

void InitStartupState(MainMenu& main, Initial* splash)
{
    LoadStartupSettings();

    if (QAction* maps = main.MenuItem("Maps"))
        maps->setVisible(DataFileExists(MapsProgramPath));
    MakeProgramDynamicReports();
    for (const char* print : {"PrintChart", "PrintGrid"})
        if (QAction* item = main.MenuItem(print))
            item->setEnabled(PrinterAvailable);

    LoadStandardZoneList(FolderPaths[fpProgram]);
    const int restored = RestorePreviousCharts(main, splash);

    ThePrintQueue = std::make_unique<PrintQueue>();
    InstallWheelTypeAccess([] { return WheelType; }, [](int type) { WheelType = type; });
    // The listings of the chart database print through the print dialog.
    InstallPrintWait(std::make_shared<DialogPrintWait>());
    ThePrintQueue->OnCommandsEnabled = [&main](bool on) {
        for (const char* queue : {"PrintQueue", "PrintClear"})
            if (QAction* item = main.MenuItem(queue))
                item->setEnabled(on);
        main.update();
    };
    // A new queue is empty: its commands stay greyed until a job is queued,
    // since Start would do nothing and Clear would ask about losing no jobs.
    for (const char* queue : {"PrintQueue", "PrintClear"})
        if (QAction* item = main.MenuItem(queue))
            item->setEnabled(ThePrintQueue->QueueSize() > 0);
    EnableChartMenuItems(restored > 0, true);
}

} // namespace zn
