// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/chart_db_links.h"

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/settings/calc_settings.h"
#include "data/clients/client_list.h"
#include "data/tasks/task_list.h"
#include "ui/clients/client_list_model.h"
#include "ui/database/new_chart.h"
#include "ui/entry/chart_form_transfer.h"
#include "ui/main/chart_command_line.h"
#include "ui/main/search_windows.h"
#include "ui/tasks/task_recording.h"

namespace zn {

// Carries the chart database's requests to the client list, the chart list, the task recording,
// the entry form and the search window. Most calls are handed straight on. Opening a chart takes
// several steps in a fixed order: it is calculated into a slot, its id is noted, it is kept in the
// chart list, and only then shown in the entry form that a derived class supplies.
void ProgramClientList::SplitName(const std::string& name, std::string& firstname,
                                  std::string& lastname)
{
    zn::SplitName(name, firstname, lastname, true);
}

std::string ProgramClientList::FormatDateString(int year, int month, int day, int hour, int minute,
                                                int second)
{
    // Without zn:: the name would find this member itself and call it without end.
    return zn::FormatDateString(year, month, day, hour, minute, second);
}

std::int32_t ProgramClientList::ClientAdd(const ChartClientFields& chart)
{
    // The two records are separate types, so a field added to ChartClientFields reaches the client
    // list only if it is copied here too.
    ClientAddFields fields;
    fields.Title = chart.Title;
    fields.Firstname = chart.Firstname;
    fields.Lastname = chart.Lastname;
    fields.Notes = chart.Notes;
    fields.Birthday = chart.Birthday;
    fields.Birthplace = chart.Birthplace;
    fields.Birthcountry = chart.Birthcountry;
    return zn::Clients().ClientAdd(fields);
}

bool KeepOpenedChart(const ChartRecord& chart, const std::string& comment, const EventList& events,
                     const std::string& path, std::int32_t n, int& chartId)
{
    const int slot = CalcStoredChart(chart, comment, events, path, n, 0, CalcOptions());
    // A slot below 1 means the calculation failed; chartId is then left as the caller set it.
    if (slot < 1)
        return false;
    chartId = ChartSlot(slot).ChartId;
    KeepNewChart(slot, 0, false);
    return true;
}

bool ChartDbListServices::RecordingTask()
{
    return TaskRecording;
}

void ChartDbListServices::RecordOpenedChart(const OpenedChartStep& step)
{
    RecordOpenChartStep(step);
}

int ChartDbListServices::OpenChart(const ChartRecord& chart, const std::string& comment,
                                   const EventList& events, const std::string& path, std::int32_t n)
{
    int chartId = 0;
    // On failure the entry form keeps what it shows, and the 0 tells the caller that no chart was
    // opened.
    if (!KeepOpenedChart(chart, comment, events, path, n, chartId))
        return 0;
    ShowChartRecordInForm(EntryForm(), chart, {}, EventList{});
    return chartId;
}

void ChartDbListServices::OpenPageForSelectedCharts()
{
    // Going through the installed services means that a replacement for them also receives the
    // page requests of the database.
    CurrentChartCommandLineServices().OpenPageForSelectedCharts();
}

void ChartDbListServices::ShowChartSearchWindow()
{
    OpenChartSearch();
}

} // namespace zn
