// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/views/dynamic_view_commands.h"
#include "ui/views/dynamic_view_model.h"

namespace zn {

class DynamicReportClass;

// What the dynamic events report window does that needs no widget: the
// selected line, the column drag's state, and the commands that work on
// the program's report alone. The window derives from it and supplies the
// page, the header and the buttons.
class DynamicViewCore : public DynamicViewHooks {
  public:
    // Draws the page again; with resetScroll from the first line.
    virtual void RedrawDynamicReport(bool resetScroll) = 0;

    // The selected line (1-based, 0 none).
    int SelectedLine() const { return selectedLine_; }
    void SelectLine(int line);

    // Sorts by a key of DynamicSortChoices (through the sort list).
    virtual void SortBy(int key) = 0;
    // A click on the header at x: the sort of the column under it.
    void HeaderClick(double x);
    // The right button on the header: the column chooser, then the chart
    // columns the run needs put back.
    void ChooseColumns();
    virtual void RestoreRunColumns() = 0;
    int ResizeColumn() const { return drag_.Column(); }
    void DeleteSelectedLine();

    void CopyReport();
    void ShowTimeMap();
    void ViewEventChart();
    void CancelRun();

  protected:
    DynamicReportClass& Report() const;
    int ReportLines() const;
    // The commands that need a line follow whether the report has one.
    virtual void EnableLineCommands() = 0;
    // The frame of the selected line (or the dragged column) drawn again.
    virtual void UpdateOverlay() = 0;
    // The page drawn again with the same line selected and framed.
    void RedrawKeepingSelection();

    int selectedLine_ = 0;
    DynamicColumnDrag drag_;
    bool deleting_ = false;
    bool running_ = false;
};

} // namespace zn
