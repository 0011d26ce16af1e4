// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/chart_list_menu_commands.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/shell/user_menu.h"
#include "data/tasks/task_step.h"
#include "pages/output/recent_pages.h"
#include "platform/message_service.h"
#include "reports/interpretations/interp_file.h"
#include "ui/common/interps_window.h"
#include "ui/database/chart_backup_commands.h"
#include "ui/database/chart_email.h"
#include "ui/main/chart_menu_actions.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/main_window_model.h"
#include "ui/main/search_windows.h"
#include "ui/main/window_services.h"
#include "ui/tasks/task_recording.h"
#include "ui/views/chart_view_commands.h"
#include "ui/views/report_view_commands.h"

namespace zn {

void OpenPageForSelectedCharts(MainMenuHost& list, const std::string& pageFile)
{
    const std::vector<std::int16_t> charts = SelectedPageCharts(list);
    if (charts.size() > 1)
        OpenChartViewPage(pageFile, charts);
}

void OpenRecentPage(int index, ChartMenuCommands& chart, const std::function<void()>& browsePages)
{
    const std::string path = RecentPagePath(index, FolderPaths[fpPages]);
    if (path.empty())
        return;
    if (!DataFileExists(path)) {
        ShowMessage("This user defined page file has been deleted:\r\n\r\n" + path +
                        "\r\n\r\nPlease try another one.",
                    msg::Exclamation, "Cannot View");
        browsePages();
        return;
    }
    int id = 0;
    if (chart.GetChartIndex(id))
        OpenChartViewPage(path, {0, static_cast<std::int16_t>(id)});
    AddToRecentFiles(path);
}

namespace {

// The chart menu's own commands on the current or the selected charts.
void AddChartCommands(MenuCommandList& h, ChartMenuCommands& c, MainMenuHost& list)
{
    h["ChartSave"] = [&c] { c.ChartSave_Click(); };
    h["mnuChartSearch"] = [] { OpenChartSearch(); };
    h["mnuElectionalSearch"] = [] { OpenElectionalSearch(); };
    h["ReportCurrent"] = [&c] {
        int id = 0;
        if (!c.GetChartIndex(id))
            return;
        if (const int slot = ChartSlotOfId(id); slot >= 1) {
            CurrentChartSlot = static_cast<std::int16_t>(slot);
            ShowReportView(slot, 0);
        }
    };
    h["mnuEmail"] = [&list] {
        CalculatedMailedCharts charts(SelectedChartIds(list));
        EmailCharts(charts);
    };
    h["ChartToggleZodiac"] = [&c] { c.ChartToggleZodiac_Click(); };
    h["ChartToggleNode"] = [&c] { c.ChartToggleNode_Click(); };
    h["ChartToggleCoords"] = [&c] { c.ChartToggleCoords_Click(); };
    h["ToggleSelectedChartsCoords"] = [&c] { c.ToggleSelectedChartsCoords(); };
    h["ChartDelete"] = [&c] { c.ChartDelete_Click(); };
    h["ChartRetain"] = [&c] { c.ChartRetain_Click(); };
    h["ChartClear"] = [&c] { c.ChartClear_Click(); };
    h["mnuChartClone"] = [&c] {
        c.mnuChartClone_Click(std::filesystem::path(ProgramSettings.WheelFile[6]).stem().string(),
                              ProgramSettings.PreviewOption,
                              ProgramSettings.PreviewCaptionFontSize);
    };
    // The selected charts join the birthday reminders, in list order.
    h["mnuChartBirthday"] = [&list] { AddSelectedChartsToBirthdays(list); };
}

// The Interpretations window and the interpretation files.
void AddInterpCommands(MenuCommandList& h, ChartMenuCommands& c)
{
    // The Interpretations window on the current chart's first point, or on
    // the general texts when there is no chart.
    h["HelpInterp"] = [&c] {
        SelectInterpsOfCurrentChart(c);
        CurrentInterpsWindow().ShowInterps();
    };
    // The interpretation files of a type in the file manager.
    for (int type = 1; type <= kInterpTypeCount; ++type)
        h[CommandKey("HelpInterpFile", type)] = [type] { OpenInterpFilesOfType(type); };
}

// The standard view pages: of the current chart (uni-wheel, wheel and grid,
// grid) and of the selected charts (dual wheels, bi- to quinqui-wheel and
// the synastry grid).
void AddViewPageCommands(MenuCommandList& h, ChartMenuCommands& c, MainMenuHost& list)
{
    for (const ViewMenuPage& view : CurrentChartViewPages())
        h[view.command] = [&c, page = view.entry] {
            int id = 0;
            if (c.GetChartIndex(id))
                OpenChartViewPage(ProgramSettings.ViewMenu[static_cast<size_t>(page)],
                                  {0, static_cast<std::int16_t>(id)});
        };
    for (const ViewMenuPage& view : SelectedChartsViewPages())
        h[view.command] = [&list, page = view.entry] {
            OpenPageForSelectedCharts(list, ProgramSettings.ViewMenu[static_cast<size_t>(page)]);
            list.ShowCurrentChart();
        };
}

// Backups, birthdays, the user menu's first item, the settings defaults and
// the items of features this version does not hold.
void AddUtilityCommands(MenuCommandList& h)
{
    h["UtilBackupCharts"] = [] { BackupChartFiles(true); };
    h["UtilBackup"] = [] { BackupChartFiles(false); };
    h["UtilRestore"] = [] { RestoreChartFiles(); };
    h["UtilBirthdays"] = [] { ShowBirthdayReminders(); };
    // The report writer's submenu shows this item only while no report of
    // the writer is listed.
    h["mnuWriterReport_1"] = [] {
        ShowMessage("The report writer is not installed.", msg::Information, "Zenthra");
    };
    h[CommandKey("Utility", 1)] = [] { RunUserMenuItem(1); };
    h["SaveDefaults"] = [] {
        if (ShowMessage("Overwrite existing defaults file with current selections?",
                        msg::OKCancel | msg::Question, "Save Defaults") != msg::OK)
            return;
        if (!SaveProgramSettings()) {
            ShowMessage("The settings could not be written to the settings file.", msg::Exclamation,
                        "Save Defaults");
            return;
        }
        RecordSettingsStep(TaskSaveSettings);
    };
    // Features that are not part of this version at all.
    for (const char* control : {"UtilEGen", "mnuCalendar", "mnuSabianOracle"})
        h[control] = [control] {
            if (const MenuEntry* entry = FindMenuEntry(control))
                ShowMessage("\"" + PlainCaption(entry->caption) +
                                "\" is not part of this version of Zenthra.",
                            msg::Information, "Zenthra");
        };
}

} // namespace

MenuCommandList ChartListMenuCommands(ChartMenuCommands& chart, MainMenuHost& list)
{
    MenuCommandList commands;
    AddChartCommands(commands, chart, list);
    AddInterpCommands(commands, chart);
    AddViewPageCommands(commands, chart, list);
    AddUtilityCommands(commands);
    return commands;
}

} // namespace zn
