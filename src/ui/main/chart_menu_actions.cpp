// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/chart_menu_actions.h"

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/chart_list_text.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "data/calendar/birthday_reminders.h"
#include "data/places/personal_atlas.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "reports/interpretations/interp_file.h"
#include "ui/common/interps_window.h"
#include "ui/main/birthday_commands.h"
#include "ui/main/main_window_model.h"
#include "ui/views/interps_model.h"

namespace zn {

std::vector<int> SelectedChartIds(MainMenuHost& host, std::size_t limit)
{
    std::vector<int> ids;
    // Rows count from 1 and index ChartListIds directly, so its element 0 is not read here; a
    // selected row beyond the ids is skipped. With limit 2 and rows 2, 5 and 7 selected, the loop
    // ends after row 5.
    for (int row = 1; row <= host.GetChartCount() && ids.size() < limit; ++row)
        if (host.ChartItemIsSelected(row) && row < static_cast<int>(ChartListIds.size()))
            ids.push_back(ChartListIds[static_cast<size_t>(row)]);
    return ids;
}

std::vector<std::int16_t> SelectedPageCharts(MainMenuHost& host)
{
    // The 0 fills the unused element, so an empty selection still gives size 1;
    // OpenPageForSelectedCharts tests for more than 1 for that reason.
    std::vector<std::int16_t> charts{0};
    for (const int id : SelectedChartIds(host))
        charts.push_back(static_cast<std::int16_t>(id));
    return charts;
}

bool SelectedSynastrySlots(MainMenuHost& host, int& first, int& second)
{
    // The limit ends the search at two, so with three or more rows selected the first two in list
    // order are taken. With fewer, the outputs keep their old values.
    const std::vector<int> ids = SelectedChartIds(host, 2);
    if (ids.size() != 2)
        return false;
    second = ChartSlotOfId(ids[1]);
    first = ChartSlotOfId(ids[0]);
    // Loading the second chart may have taken the first one's slot.
    if (first == second)
        first = ChartSlotOfId(ids[0]);
    return true;
}

// The id must resolve to a slot, since the result becomes CurrentChartSlot and goes straight to
// ChartSlot.
CurrentChartOffers MakeChartCurrent(int chartId)
{
    const int slot = ChartSlotOfId(chartId);
    CurrentChartSlot = static_cast<std::int16_t>(slot);
    EnableChartMenuItems(true, false);
    const CalcChartSlot& chart = ChartSlot(slot);
    CurrentChartOffers offers;
    offers.ownData = ChartNeedsSaving(slot, false);
    offers.events = IsRadixChartKind(chart.Chart.ChartClass, chart.Chart.ChartType);
    return offers;
}

void SelectInterpsOfCurrentChart(ChartMenuCommands& commands)
{
    InterpFiles.InterpInfoType = 0;
    InterpSelection = {};
    CurrentInterpType = itStandard;
    int id = 0;
    // When there is no chart index, or its slot is below 1, CurrentChartSlot keeps its earlier
    // value and the test below works with that chart.
    if (commands.GetChartIndex(id))
        if (const int slot = ChartSlotOfId(id); slot >= 1)
            CurrentChartSlot = static_cast<std::int16_t>(slot);
    if (CurrentChartSlot >= 1) {
        // The one chart is classed as a pair with itself, point 1 against point 1; the locals are
        // not read again after the call.
        int a = CurrentChartSlot, b = CurrentChartSlot, pa = 1, pb = 1;
        CurrentInterpType = static_cast<std::int16_t>(ClassifyChartPair(a, b, pa, pb));
        InterpSelection.slot1 = CurrentChartSlot;
        const std::vector<int> points = InterpChartPoints(CurrentChartSlot);
        InterpSelection.point1 = static_cast<std::int16_t>(points.empty() ? 1 : points.front());
    } else {
        // The type stays itStandard and slot1 keeps its default from the reset above.
        InterpSelection.point1 = 1;
        InterpSelection.point2 = 1;
    }
}

void AddSelectedChartsToBirthdays(MainMenuHost& host)
{
    std::vector<int> slots;
    for (const int id : SelectedChartIds(host)) {
        const int slot = ChartSlotOfId(id);
        // Each pass overwrites the current chart, so the last one stays; an empty selection leaves
        // it as it was and hands on an empty list.
        CurrentChartSlot = static_cast<std::int16_t>(slot);
        slots.push_back(slot);
    }
    AddSlotsToBirthdayReminders(slots);
}

void OpenInterpFilesOfType(int type)
{
    CurrentInterpType = static_cast<std::int16_t>(type);
    CloseInterpFile();
    // Types count from 1 and InterpFile from 0, so type 1 takes InterpFile[0]. A type of 0 would
    // wrap to a huge index in the cast.
    OpenFileManagerFor(fkInterpretations, ProgramSettings.InterpFile[static_cast<size_t>(type - 1)],
                       static_cast<std::int16_t>(type));
}

void ShowBirthdayReminders()
{
    if (!HasBirthdayReminders(JoinPath(FolderPaths[fpSettings], "Birthday.ini"))) {
        ShowMessage("There are currently no birthday reminders.\r\n\r\nUse the Help button to "
                    "find out how to add reminders to the list.",
                    msg::Information, "Zenthra");
        return;
    }
    ShowMessage("The birthday reminders window is not part of this version of Zenthra. "
                "The reminders are kept in Birthday.ini in the Settings folder.",
                msg::Information, "Zenthra");
}

AtlasPaths ProgramAtlasPaths()
{
    AtlasPaths paths;
    paths.SeparateFolder = ReadAtlasIniPath();
    paths.SystemDataFolder = FolderPaths[fpProgram];
    paths.SystemHasTimeTables = AtlasTimeTablesExist();
    return paths;
}

} // namespace zn
