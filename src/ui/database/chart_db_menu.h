// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ui/database/chart_db_commands.h"

namespace zn {

// What the commands of the chart database window's action menu ask of the
// window that shows them.
class ChartDbMenuHost {
  public:
    virtual ~ChartDbMenuHost() = default;
    virtual ChartDbModel& Model() = 0;
    virtual ChartDbSelection Selection() const = 0;
    // "&Selected Charts Only" is checked.
    virtual bool SelectedChartsOnly() const = 0;
    virtual void Relist(std::int32_t position) = 0;
    virtual void mnuSel_Click(int k) = 0;
    // Selects exactly the rows (0-based) and runs the list click routine.
    virtual void SelectRows(const std::vector<int>& rows, int current) = 0;
    // The list scrolled to show a row (0-based), and the list focused.
    virtual void ShowListRow(int row) = 0;
    virtual void FocusList() = 0;
    // The listing, the file's boxes and the selection shown again.
    virtual void ApplyModel() = 0;
    virtual void RebuildRecentChartFilesMenu() = 0;
    // The list click routine: the preview, comment, events and buttons of
    // the current chart.
    virtual void ListClick() = 0;
    virtual void SetAllSelected(bool selected) = 0;
    virtual void EditComment() = 0;
    // Open (viewFlag: Open+View), or import for the client list.
    virtual void ViewCommand(bool viewFlag) = 0;
    // The merge window, with the chart file at path as the destination.
    virtual void ShowMergeCharts(const std::string& path) = 0;
};

// One item of the action menu: its object name, caption and group (0 print,
// 1 delete, 2 find, 3 send; only one group shows at a time), and what it
// runs (nothing for a separator).
struct ChartDbMenuRow {
    const char* name;
    const char* caption;
    int group;
    void (*run)(ChartDbMenuHost& host);
    bool separator = false;
    bool checkable = false;
};
std::span<const ChartDbMenuRow> ChartDbActionMenu();

// A button or check box of the window by its object name, and what a click
// (a button) or a change of its check (a check box) runs.
struct ChartDbClickRow {
    const char* name;
    void (*run)(ChartDbMenuHost& host, bool on);
};
std::span<const ChartDbClickRow> ChartDbButtonCommands();
std::span<const ChartDbClickRow> ChartDbCheckCommands();

// Find item k of the action menu (1 and 2 the next or all chart names with
// a text, 3 and 4 the same for comments): the charts found are selected and
// the first one is scrolled into view.
void FindChartDbCharts(ChartDbMenuHost& host, int k);

// Deletes the selected charts (index 1) or the duplicate charts (2) and
// lists the file again when charts went.
void DeleteChartDbCharts(ChartDbMenuHost& host, int index);

// Lists the file just made current. One that cannot be opened (its error
// already shown) hands the window and the program back to the file before,
// so that the preview, the description and where charts are saved agree.
// Returns whether the new file opened.
bool SwitchChartDbFile(ChartDbMenuHost& host, const CurrentChartFileChoice& before);
// "&File...": the chart file chosen in the file manager becomes current and
// joins the recent files.
void ChooseChartDbFile(ChartDbMenuHost& host);
// Recent file k (1-based) of the recent files menu.
void ChooseRecentChartDbFile(ChartDbMenuHost& host, int k);

} // namespace zn
