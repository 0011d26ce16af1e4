// SPDX-License-Identifier: AGPL-3.0-or-later
#include <QAction>
#include <QSignalBlocker>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/messages/messages.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "pages/render/page_renderer.h"
#include "platform/message_service.h"
#include "reports/interpretations/interp_file.h"
#include "ui/common/interps_window.h"
#include "ui/entry/multi_wheel_model.h"
#include "ui/main/birthday_commands.h"
#include "ui/main/chart_menu_actions.h"
#include "ui/main/diagnostics_window.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_parts.h"
#include "ui/prefs/prefs_dialog.h"
#include "ui/views/chart_view.h"
#include "ui/views/report_view.h"

// The Reports and Interps menus' commands that pick the charts of a report
// pair or switch a report option, and the Debug menu's diagnostics window.

namespace zn {

using namespace main_window_parts;

std::array<int, 2> MainMenu::TwoSelectedSlots()
{
    int first = 0, second = 0;
    if (!SelectedSynastrySlots(*this, first, second))
        return {0, 0};
    return {first, second};
}

void MainMenu::BuildReportHandlers()
{
    auto& h = handlers_;
    // The report window on the two selected charts, or the choice of two
    // charts on the synastry grid page when not exactly two are selected.
    h["ReportSynastry"] = [this] {
        if (GetChartSelCount() == 2) {
            const std::array<int, 2> slots = TwoSelectedSlots();
            if (slots[0] >= 1 && slots[1] >= 1) {
                CurrentChartSlot = static_cast<std::int16_t>(slots[0]);
                ShowReportView(slots[0], slots[1]);
            }
            return;
        }
        MultiWheelAltMode = false;
        if (ChartViewShowMultiWheel)
            ChartViewShowMultiWheel("Synastry Grid / Reports", {"Chart Across", "Chart Down"},
                                    ProgramSettings.ViewMenu[9], false, {});
    };
    h["mnuAshtkoot"] = [] {
        if (ChartListCount < 2) {
            ShowMessage("Ashtkoot Report requires two Charts", msg::Critical, "Ashtkoot Report");
            return;
        }
        MultiWheelAltMode = false;
        MultiWheelPickOnly = false;
        MultiWheelPicked = false;
        if (ChartViewShowMultiWheel)
            ChartViewShowMultiWheel("Ashtkoot Reports / Wheels", {"Chart1", "Chart2"},
                                    ProgramSettings.ViewMenu[4], false, {});
    };
    h["RepVP"] = [this] {
        ProgramSettings.VernalPointOff = !ProgramSettings.VernalPointOff;
        const bool on = !ProgramSettings.VernalPointOff;
        if (QAction* item = MenuItem("RepVP")) {
            const QSignalBlocker quiet(item);
            item->setChecked(on);
            item->setText(Q(ToggledMenuCaption(item->text().toStdString(), on)));
        }
    };
    for (int i = 0; i <= 3; ++i)
        h[CommandKey("Parans", i)] = [this, i] {
            // The item's own toggle has flipped the mark already.
            const QAction* item = MenuItem("Parans", i);
            const int bit = 1 << i;
            if (item && item->isChecked())
                ProgramSettings.ParanFlag =
                    static_cast<std::int16_t>(ProgramSettings.ParanFlag | bit);
            else
                ProgramSettings.ParanFlag =
                    static_cast<std::int16_t>(ProgramSettings.ParanFlag & ~bit);
        };
    // The word processor settings are a page of the preferences dialog.
    h["InterpsWP"] = [this] {
        SetNextPrefsTag("9");
        RunCommand("mnuPrefs");
    };
    h["TarvelTestFormLaunch"] = [this] { ShowDiagnosticsWindow(this); };
}

} // namespace zn
