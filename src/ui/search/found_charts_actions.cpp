// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/found_charts_actions.h"

#include "calc/search/chart_search.h"
#include "calc/search/search_criteria.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "platform/message_service.h"
#include "ui/common/form_services.h"
#include "ui/search/search_runs.h"
#include "ui/search/search_window_doors.h"

namespace zn {

namespace {

// The destination of Copy, chosen in the file manager.
std::string FileManagerCopyTarget()
{
    // The choice is emptied before the file manager opens, so one left from an earlier use cannot
    // come back as the answer to this one.
    FileManagerChoice.clear();
    OpenFileManagerFor(fkChartTarget, ProgramSettings.ChartFileName, 1,
                       ProgramSettings.ChartFileExt);
    return FileManagerChoice;
}

} // namespace

FoundChartsActions::FoundChartsActions()
{
    // btnCopy_Click calls this function without testing it, so whoever replaces it must assign a
    // callable one; an empty std::function would throw there.
    chooseCopyTarget = [] { return FileManagerCopyTarget(); };
}

void FoundChartsActions::PreviewFoundChart(int entryNumber)
{
    // CurrentEntry() gives 0 when no row is current, which finds no chart, so nothing is
    // previewed. Folder and FileName are joined as they stand, so Folder has to end with its
    // separator.
    const FoundChartEntry* e = FoundChartOfNumber(entryNumber);
    if (e)
        CurrentSearchWindowDoors().PreviewChartFile(e->Folder + e->FileName, e->RecordNumber,
                                                    SearchPreviewPattern(TheSearchCriteria));
}

// The columns are loaded before BuildColumns, which makes the list from columns_. The new sort_
// remembers no column from the last time the window was open.
bool FoundChartsActions::LoadListSettings()
{
    const bool preview = ReadFormSettingValue(kFoundChartsForm, "Preview", {}, 0) != 0;
    LoadListColumns(kFoundChartsForm, columns_);
    BuildColumns();
    sort_ = FoundChartsSort();
    return preview;
}

void FoundChartsActions::StoreListSettings(bool preview)
{
    WriteFormSettingValue(kFoundChartsForm, "Preview", preview ? 1 : 0);
    // Stored columns count from 1 and shown ones from 0. With three stored and two shown, columns
    // 1 and 2 take their shown widths and column 3 keeps its stored one.
    for (int c = 1; c <= columns_.Count() && c - 1 < ShownColumnCount(); ++c)
        columns_.Column(c).Width = ShownColumnWidth(c - 1);
    SaveListColumns(kFoundChartsForm, columns_);
    if (preview)
        CurrentSearchWindowDoors().ClosePreview();
}

void FoundChartsActions::ListView1_ColumnClick(int column)
{
    if (column < 0 || column >= columns_.Count())
        return;
    const int type = columns_.Column(column + 1).Type;
    // Click changes the sort's state, so it is called once for each header click and its result is
    // used by both branches.
    const bool descending = sort_.Click(type);
    if (SortsByValue(type)) {
        // Sorting by value makes the rows again from the found charts, so in this window the
        // selection and the current row are lost. The text sort below moves the existing rows and
        // keeps both.
        Refill(FoundChartOrder(FoundCharts, type, descending, ChartColumnSortValue));
    } else {
        SortRowsByColumn(column, descending);
    }
}

void FoundChartsActions::HeaderRightClick()
{
    std::vector<int> types, widths;
    for (int c = 1; c <= columns_.Count(); ++c) {
        types.push_back(columns_.Column(c).Type);
        widths.push_back(c - 1 < ShownColumnCount() ? ShownColumnWidth(c - 1)
                                                    : columns_.Column(c).Width);
    }
    // The choice works on copies of the types and widths. When it returns false, columns_ and the
    // list stay as they were.
    if (!CurrentSearchWindowDoors().ChooseColumns(types, widths))
        return;
    columns_.Columns.clear();
    // A type without a width gets 0: three types with two widths make a third column of width 0.
    for (size_t i = 0; i < types.size(); ++i)
        columns_.Columns.push_back({types[i], i < widths.size() ? widths[i] : 0});
    BuildColumns();
    // BuildColumns changes only the columns, and the rows still carry their entry numbers. The
    // order read here is therefore the one on screen, and Refill writes the new cells in it.
    const std::vector<int> order = RowEntries();
    Refill(order);
}

void FoundChartsActions::ListView1_DblClick()
{
    mnuOpen_Click(0);
}

void FoundChartsActions::mnuOpen_Click(int index)
{
    SearchWindowDoors& doors = CurrentSearchWindowDoors();
    if (index == 0) {
        const FoundChartEntry* found = FoundChartOfNumber(CurrentEntry());
        if (!found)
            return;
        // The entry is copied because `found` points into FoundCharts, and the copy stays valid
        // whatever happens to that list while the chart is opened.
        const FoundChartEntry e = *found;
        if (doors.OpenInChartDatabase(e.Folder, e.FileName, e.RecordNumber)) {
            HideResults();
            // A search begun from the chart database leaves that form open, since the chart has
            // just been opened there; another calling form is unloaded.
            if (CallingFormName != "ChartDB")
                UnloadFormByName(CallingFormName);
        }
        Unload();
        return;
    }
    // FoundChartsOf returns copies, so the loop does not depend on FoundCharts staying unchanged
    // while charts are added.
    for (const FoundChartEntry& e : FoundChartsOf(SelectedEntries()))
        doors.AddToChartList(e);
    UnloadFormByName(CallingFormName);
    Unload();
}

void FoundChartsActions::mnuPrint_Click(int index)
{
    const bool selectedOnly = SelectedChartsOnly();
    const std::vector<int> rows = RowEntries();
    // With 12 rows of which 3 are selected, the count is 3 for the selected scope and 12 for all.
    // It decides whether to print and appears in the question put to the user.
    const int count = PrintScopeCount(selectedOnly, static_cast<int>(SelectedEntries().size()),
                                      static_cast<int>(rows.size()));
    if (count == 0) {
        ShowMessage("There are no selected charts to print.", msg::Critical, "No Charts Selected");
        return;
    }
    // Each chart in the scope with its position in the list as it is sorted.
    std::vector<FoundChartEntry> charts;
    std::vector<int> positions;
    // The flags and the rows are matched by index, so the list must not be sorted or refilled
    // between reading the two.
    FoundChartsInPrintScope(rows, SelectedRowFlags(), selectedOnly, charts, positions);
    CurrentSearchWindowDoors().PrintListing(
        "ChartSearch" + std::to_string(index), charts, positions,
        "Send listing for " + std::to_string(count) + " charts to printer?");
}

void FoundChartsActions::mnuEmail_Click(int index)
{
    // Index 0 sends the selected charts and any other index sends those of all rows, in list
    // order.
    CurrentSearchWindowDoors().EmailCharts(
        FoundChartsOf(index == 0 ? SelectedEntries() : RowEntries()));
}

void FoundChartsActions::btnCopy_Click()
{
    const std::string target = chooseCopyTarget();
    if (target.empty())
        return;
    CopyFoundChartsTo(SelectedEntries(), target, [this](bool busy) { ShowBusy(busy); });
}

} // namespace zn
