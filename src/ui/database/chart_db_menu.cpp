// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_db_menu.h"

#include "core/files/folder_paths.h"
#include "data/chartfiles/chart_listing.h"
#include "ui/database/chart_db_birthdays.h"
#include "ui/database/chart_db_services.h"
#include "ui/database/chart_saving.h"

namespace zn {

namespace {

void PrintChartDbListing(ChartDbMenuHost& host, int level)
{
    PrintListingCommand(host.Model(), level, host.SelectedChartsOnly(),
                        static_cast<int>(host.Selection().Rows.size()));
}

// Other chart files are merged into the file listed here, which then lists
// them too.
void MergeIntoListedFile(ChartDbMenuHost& host)
{
    const std::string listed = CurrentChartFilePath();
    if (!FileExists(listed))
        return;
    host.ShowMergeCharts(listed);
    ChartListingStale = true;
    host.Relist(0);
}

ChartDbMenuRow ChartDbSeparator(const char* name, int group)
{
    return {.name = name, .caption = "", .group = group, .run = nullptr, .separator = true};
}

ChartDbMenuRow ChartDbChoice(const char* name, const char* caption, void (*run)(ChartDbMenuHost&))
{
    return {.name = name, .caption = caption, .group = 0, .run = run, .checkable = true};
}

using H = ChartDbMenuHost;

const ChartDbMenuRow kChartDbActionMenu[] = {
    {"mnuPrint1", "&Brief Listing...", 0, [](H& h) { PrintChartDbListing(h, 1); }},
    {"mnuPrint2", "&Full Listing...", 0, [](H& h) { PrintChartDbListing(h, 2); }},
    {"mnuPrint3", "Full with &Comments...", 0, [](H& h) { PrintChartDbListing(h, 3); }},
    ChartDbSeparator("Sep1", 0),
    ChartDbChoice("mnuSel1", "&Selected Charts Only", [](H& h) { h.mnuSel_Click(1); }),
    ChartDbChoice("mnuSel2", "&All Charts", [](H& h) { h.mnuSel_Click(2); }),
    {"mnuDel1", "&Selected Charts...", 1, [](H& h) { h.DeleteCharts(1); }},
    {"mnuDel2", "&Duplicate Charts...", 1, [](H& h) { h.DeleteCharts(2); }},
    {"mnuFind1", "&Next Chart Name with...", 2, [](H& h) { h.mnuFind_Click(1); }},
    {"mnuFind2", "&All Chart Names with...", 2, [](H& h) { h.mnuFind_Click(2); }},
    {"mnuFind3", "N&ext Chart Comment with...", 2, [](H& h) { h.mnuFind_Click(3); }},
    {"mnuFind4", "A&ll Chart Comments with...", 2, [](H& h) { h.mnuFind_Click(4); }},
    ChartDbSeparator("Sep2", 2),
    {"mnuFindPos", "Chart Search...", 2,
     [](H&) { CurrentChartDbServices().ShowChartSearchWindow(); }},
    {"mnuEmail0", "Email &Selected Charts Only...", 3,
     [](H&) { CurrentChartDbServices().EmailCharts(true); }},
    {"mnuEmail1", "Email &All Charts...", 3,
     [](H&) { CurrentChartDbServices().EmailCharts(false); }},
    {"mnuExp1", "Export &Selected Charts...", 3,
     [](H&) { CurrentChartDbServices().ExportCharts(true); }},
    {"mnuExp2", "Export &All Charts...", 3,
     [](H&) { CurrentChartDbServices().ExportCharts(false); }},
    {"mnuBirthday", "Add to &Birthday Reminders...", 3,
     [](H& h) { AddChartsToBirthdayReminders(h.Model(), h.Selection()); }},
    {"mnuMerge", "&Merge Chart Files Into This File...", 3, MergeIntoListedFile},
};

} // namespace

std::span<const ChartDbMenuRow> ChartDbActionMenu()
{
    return kChartDbActionMenu;
}

} // namespace zn
