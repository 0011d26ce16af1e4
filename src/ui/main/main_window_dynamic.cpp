// SPDX-License-Identifier: AGPL-3.0-or-later
#include <QString>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/messages/messages.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "platform/message_service.h"
#include "ui/common/animated_charts.h"
#include "ui/main/dynamic_commands.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_parts.h"
#include "ui/views/animate_window.h"

// The Dynamic menu's real-time clock. The report switches have their
// handlers with the other menu item commands, the selection windows and the
// animations with the other window commands.

namespace zn {

using namespace main_window_parts;

void MainMenu::AstroClock_Click()
{
    UnloadAnimateWindow();
    int id = 0;
    if (GetChartCount() == 0 || !commands_->GetChartIndex(id))
        id = 0;
    const CalcChartSlot* chart = StartClockWheel(id);
    AnimateWindow& window = TheAnimateWindow();
    window.setWindowTitle(Q(RealTimeClockCaption(ClockCounter)));
    window.SetAnimateMode(false);
    window.ShowAnimation();
    if (chart) {
        // Setting up the clock gives its wheel the default place: the
        // selected chart's place and settings go in again, and the moment is
        // worked out there.
        FillClockWheel(AnimatedCharts[1], chart, CalcOptions());
        window.Model().RecalcAndRedraw(true, false);
    }
}

void MainMenu::BuildDynamicHandlers()
{
    auto& h = handlers_;
    h["AstroClock"] = [this] { AstroClock_Click(); };
}

} // namespace zn
