// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_window_doors.h"

#include "pages/wheel/display_options.h"
#include "ui/common/copy_destination.h"
#include "ui/common/extra_points_editor.h"
#include "ui/common/pattern_selection.h"
#include "ui/common/report_chart_choice.h"
#include "ui/database/chart_db_model.h"
#include "ui/main/graphic_ephemeris_tasks.h"
#include "ui/print/queue_print_host.h"
#include "ui/tasks/task_output_steps.h"
#include "ui/tasks/task_replay.h"
#include "ui/views/animate_commands.h"
#include "ui/views/chart_view_commands.h"

namespace zn {

void CloseMainWindowDoors()
{
    InstallDisplayRefreshServices(nullptr);
    InstallChartWheelPreview(nullptr);
    InstallDynamicJobServices({});
    // The chart page window outlives the main window: its doors here close.
    ChartViewChooseCharts = nullptr;
    InstallTaskOutputWindows({});
    // The replay hooks ask the main window and its chart entry window.
    SetTaskReplayHooks({});
    RemoveGraphicEphemerisTasks();
    ChartViewShowTransits = nullptr;
    ChartViewAnimate = nullptr;
    ShowCopyOptions = nullptr;
    ShowAspectPatterns = nullptr;
    ShowExtraPointsEditor = nullptr;
    AnimateLifeEventsEditor = nullptr;
    AnimateBrowsePages = nullptr;
    AnimateShowAnimSel = nullptr;
    ChartViewShowMultiWheel = nullptr;
    SetTaskChartChooser(nullptr);
    ReportViewChooseChart = nullptr;
}

} // namespace zn
