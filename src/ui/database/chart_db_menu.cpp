// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_db_menu.h"

#include <algorithm>

#include "core/files/folder_paths.h"
#include "core/settings/file_kinds.h"
#include "core/text/trim.h"
#include "data/chartfiles/chart_listing.h"
#include "ui/database/chart_db_birthdays.h"
#include "ui/database/chart_db_delete.h"
#include "ui/database/chart_db_services.h"
#include "ui/database/chart_saving.h"

namespace zn {

namespace {

// Supplies the tables that tie the chart database window's menu items, buttons and check boxes to
// their commands, and the commands that need more than one call. The window looks up a row by
// object name and calls its run function with itself as the ChartDbMenuHost. A command reads the
// model and selection through that host, does its work, then has the host relist, apply the model
// or repeat the list click so the screen follows. Changing the current file goes through
// SwitchChartDbFile, which needs the earlier choice saved before the new one is made.
void PrintChartDbListing(ChartDbMenuHost& host, int level)
{
    PrintListingCommand(host.Model(), level, host.SelectedChartsOnly(),
                        static_cast<int>(host.Selection().Rows.size()));
}

// Other chart files are merged into the file listed here, which then lists
// them too.
void MergeIntoListedFile(ChartDbMenuHost& host)
{
    // The path is taken once, so the existence check and the merge window work on the same
    // destination.
    const std::string listed = CurrentChartFilePath();
    if (!FileExists(listed))
        return;
    host.ShowMergeCharts(listed);
    ChartListingStale = true;
    host.Relist(0);
}

// The run pointer is null here, so a caller has to test separator before calling it.
ChartDbMenuRow ChartDbSeparator(const char* name, int group)
{
    return {.name = name, .caption = "", .group = group, .run = nullptr, .separator = true};
}

// Choices are placed in group 0, beside the listing commands whose scope they set.
ChartDbMenuRow ChartDbChoice(const char* name, const char* caption, void (*run)(ChartDbMenuHost&))
{
    return {.name = name, .caption = caption, .group = 0, .run = run, .checkable = true};
}

using H = ChartDbMenuHost;

// The run member is a plain function pointer, so these lambdas cannot capture; whatever a command
// needs must come through the host or a program-wide service.
const ChartDbMenuRow kChartDbActionMenu[] = {
    {"mnuPrint1", "&Brief Listing...", 0, [](H& h) { PrintChartDbListing(h, 1); }},
    {"mnuPrint2", "&Full Listing...", 0, [](H& h) { PrintChartDbListing(h, 2); }},
    {"mnuPrint3", "Full with &Comments...", 0, [](H& h) { PrintChartDbListing(h, 3); }},
    ChartDbSeparator("Sep1", 0),
    ChartDbChoice("mnuSel1", "&Selected Charts Only", [](H& h) { h.mnuSel_Click(1); }),
    ChartDbChoice("mnuSel2", "&All Charts", [](H& h) { h.mnuSel_Click(2); }),
    {"mnuDel1", "&Selected Charts...", 1, [](H& h) { DeleteChartDbCharts(h, 1); }},
    {"mnuDel2", "&Duplicate Charts...", 1, [](H& h) { DeleteChartDbCharts(h, 2); }},
    {"mnuFind1", "&Next Chart Name with...", 2, [](H& h) { FindChartDbCharts(h, 1); }},
    {"mnuFind2", "&All Chart Names with...", 2, [](H& h) { FindChartDbCharts(h, 2); }},
    {"mnuFind3", "N&ext Chart Comment with...", 2, [](H& h) { FindChartDbCharts(h, 3); }},
    {"mnuFind4", "A&ll Chart Comments with...", 2, [](H& h) { FindChartDbCharts(h, 4); }},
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

// Buttons ignore the bool, which is there so that they share a row type with the check boxes.
const ChartDbClickRow kChartDbButtonCommands[] = {
    {"AllButton", [](H& h, bool) { h.SetAllSelected(true); }},
    {"ClearButton", [](H& h, bool) { h.SetAllSelected(false); }},
    {"btnComments", [](H& h, bool) { h.EditComment(); }},
    {"btnEvents",
     [](H& h, bool) {
         // The list click afterwards rebuilds the preview, which reads the chart's events from the
         // file again.
         EditEventsCommand(h.Model());
         h.ListClick();
     }},
    {"SearchButton", [](H& h, bool) { SearchAllFilesCommand(h.Model()); }},
    {"CopyButton",
     [](H& h, bool) {
         CopyChartsCommand(h.Model(), h.Selection());
         h.ListClick();
     }},
    {"ViewButton", [](H& h, bool) { h.ViewCommand(false); }},
    {"btnOpenView", [](H& h, bool) { h.ViewCommand(true); }},
    {"FileButton", [](H& h, bool) { ChooseChartDbFile(h); }},
};

// The boxes act only once the window has put the stored settings in them;
// the preview box keeps its setting even then.
const ChartDbClickRow kChartDbCheckCommands[] = {
    {"chkDescending",
     [](H& h, bool on) {
         // SetSortOrder tests this flag too, but only after storing the value; returning here
         // leaves the loaded setting untouched and skips ApplyModel.
         if (h.Model().InitialisingControls)
             return;
         h.Model().SetSortOrder(on ? kSortDescending : 0);
         h.ApplyModel();
     }},
    {"chkReverseNames",
     [](H& h, bool on) {
         if (h.Model().InitialisingControls)
             return;
         // Checked gives 0, surname first; unchecked gives 1, names as stored.
         h.Model().SetNameOrder(on ? kNameOrderSurnameFirst : 1);
         h.ApplyModel();
     }},
    {"chkPreview",
     [](H& h, bool on) {
         // Stored before the list click below, because ChartDbModel::Click draws the wheel only
         // when this setting is already on.
         h.Model().Settings.Preview = on;
         if (h.Model().InitialisingControls)
             return;
         if (on)
             h.ListClick();
         else
             CurrentChartWheelPreview().Unload();
     }},
};

} // namespace

void FindChartDbCharts(ChartDbMenuHost& host, int k)
{
    // The selection is copied before the search, so the command starts from the current row and
    // row count as they were when it was called.
    const ChartDbSelection before = host.Selection();
    const ChartFindResult found =
        FindChartsCommand(host.Model(), k, before.Current, static_cast<int>(before.Rows.size()));
    if (!found.Asked)
        return;
    // Clearing comes before the found rows are selected; the other order would wipe out the
    // result. With nothing found, this can leave the list without a selection.
    if (found.ClearFirst)
        host.SetAllSelected(false);
    if (!found.Rows.empty()) {
        host.SelectRows(found.Rows, found.First);
        host.ShowListRow(found.First);
    }
    host.FocusList();
    host.ListClick();
}

std::span<const ChartDbClickRow> ChartDbButtonCommands()
{
    return kChartDbButtonCommands;
}

std::span<const ChartDbClickRow> ChartDbCheckCommands()
{
    return kChartDbCheckCommands;
}

std::span<const ChartDbMenuRow> ChartDbActionMenu()
{
    return kChartDbActionMenu;
}

// Position 5 becomes row 4, while 0 and 1 both become row 0, since the lower limit keeps 0 from
// turning into -1.
void DeleteChartDbCharts(ChartDbMenuHost& host, int index)
{
    const ChartDeleteResult result = mnuDel_Click(host.Model(), host.Selection(), index);
    // The list's rows are 0-based; the command's positions count from 1.
    if (result.Relist)
        host.Relist(std::max(result.Position - 1, 0));
}

bool SwitchChartDbFile(ChartDbMenuHost& host, const CurrentChartFileChoice& before)
{
    ChartDbModel& model = host.Model();
    ChartListingStale = false;
    // While this is off, ChartDbModel::Click returns at once, so selection changes during the
    // switch cannot preview a chart from a half-changed state. It goes back on before ApplyModel.
    model.ListClickEnabled = false;
    const bool opened = model.List(0);
    // The second listing brings the rows back in line with the restored file name. The function
    // still returns false, so callers do not record the failed file as recent.
    if (!opened) {
        RestoreCurrentChartFile(model, before);
        model.List(0);
    }
    model.ListClickEnabled = true;
    host.ApplyModel();
    return opened;
}

void ChooseChartDbFile(ChartDbMenuHost& host)
{
    ChartDbModel& model = host.Model();
    // Kept before anything changes, as SwitchChartDbFile needs it to go back.
    const CurrentChartFileChoice before = KeepCurrentChartFile(model);
    OpenFileManagerFor(14, TrimTrailingBlanks(model.FileName), 1);
    if (FileManagerChoice.empty())
        return;
    MakeCurrentChartFile(model, FileManagerChoice);
    if (!SwitchChartDbFile(host, before))
        return;
    // Choosing the file that was already current relists it but leaves the recent files alone.
    if (ChartFileNameChanged(model, before)) {
        AddRecentChartFile(model.CurrFileSelected);
        host.RebuildRecentChartFilesMenu();
    }
}

void ChooseRecentChartDbFile(ChartDbMenuHost& host, int k)
{
    ChartDbModel& model = host.Model();
    const CurrentChartFileChoice before = KeepCurrentChartFile(model);
    // The switch runs only if the recent file could be chosen, and the file is added only if it
    // opened. The menu is rebuilt in every case.
    if (ChooseRecentChartFile(model, k) && SwitchChartDbFile(host, before))
        AddRecentChartFile(model.CurrFileSelected);
    host.RebuildRecentChartFilesMenu();
}

} // namespace zn
