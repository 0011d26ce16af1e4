// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// The user's chart list as the windows show it: the list of chart ids lives
// in calc/chartlist; adding, rewriting and removing a row goes through here,
// so that every window showing the list stays in step.

#include <string>

namespace zn {

// The windows that show the user's chart list: the main window's list view
// (rows 1..n) and the lists that mirror it in the same order (index n - 1 for
// row n): the chart lists of the subsidiary, multi-wheel and dynamic entry
// windows, the dynamic entry window's alternative radix box, and the chart
// boxes of the eclipse, calendar and research windows while they are open.
// The user interface implements it; without one the list is kept here alone.
class ChartListWindows {
  public:
    virtual ~ChartListWindows() = default;
    virtual int GetChartCount() = 0;
    virtual void ClearChartSelection() = 0;
    // Appends row `position` (unselected) for the chart in `slot`, or
    // rewrites it; the window writes the texts of its own columns.
    virtual void AddChartRow(int position, int slot) = 0;
    virtual void SetChartRow(int position, int slot) = 0;
    // Removes the row; the row before it, if any, is added to the selection
    // and becomes the current row (the other rows keep their selection).
    virtual void RemoveChartRow(int position) = 0;
    // Selects the row alone and scrolls it into view.
    virtual void SelectChartRow(int position) = 0;
    // The chart id of the selected row; found false when nothing is selected.
    virtual int SelectedChartId(bool& found) = 0;
    // Makes the chart the current chart of the main window.
    virtual void OnChartClick(int chartId) = 0;
    // The mirrors: `text` for the entry windows' lists, `plain` (no tabs) for
    // the boxes.
    virtual void AddMirrorEntry(const std::string& text, const std::string& plain) = 0;
    virtual void SetMirrorEntry(int index, const std::string& text, const std::string& plain) = 0;
    // Only the entry windows' lists and the alternative radix box.
    virtual void RemoveMirrorEntry(int index) = 0;
    // Empties the main list and the entry windows' lists.
    virtual void ClearChartLists() = 0;
    // Lets pending window events run.
    virtual void ProcessEvents() = 0;
};
void SetChartListWindows(ChartListWindows* windows);
ChartListWindows* CurrentChartListWindows();

// Adds the slot's chart to the user's list, or with `replace` rewrites its
// row. With 51 or more points in use and 100 or more charts listed the chart
// is refused with the message "Maximum Calculated Charts Reached" and
// ChartListFull is set. With `select` (and not `keepSelection`) the new row is
// selected, made the current chart, and `slot` set to its chart id.
void AddChartToList(int& slot, bool replace, bool select, bool keepSelection);

// Removes list position n (1..ChartListCount); the chart's slot stays as it is.
void RemoveFromChartList(int n);

// Empties the user's list and the windows' lists (restoring failed).
void ClearChartList();

} // namespace zn
