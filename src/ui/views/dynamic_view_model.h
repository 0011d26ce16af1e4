// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calc/dynamic/dynamic_columns.h"
#include "ui/common/control_table.h"

namespace zn {

// The rules of the dynamic events report window, without a window. Lines
// count from 1 (0: no line), page rows from 0, the top line value ("drawn
// top", the scroll bar's value) is the first visible line - 1. Column edges
// are report units; `scale` turns them into the window's pixels.

// The window's caption, also the caption of its messages.
inline constexpr const char* kDynamicViewCaption = "Dynamic Events Report";

// The command buttons beside the report, top to bottom.
inline constexpr ButtonRow kDynamicViewButtonRows[] = {
    {"", "&Print..."},   {"", "Co&py..."},   {"", "Interps &Report.."},
    {"", "&Time Map"},   {"", "Item &Info"}, {"", "&View Chart"},
    {"", "&New Report"}, {"", "&Quit"},      {"", "&Cancel"}};
// Under the report style: the sort list with its caption.
inline constexpr ControlCell kDynamicSortCells[] = {
    {.name = "", .kind = ControlKind::Label, .text = "Sort By"},
    {.name = "ComboSort", .kind = ControlKind::ComboBox}};
// Under the progress bar: the run's technique (or status) and its step
// date, shown and not typed into; the date only while a run goes on.
inline constexpr ControlCell kDynamicRunCells[] = {
    {.name = "Type", .kind = ControlKind::LineEdit, .readOnly = true},
    {.name = "CalcDate", .kind = ControlKind::LineEdit, .hidden = true, .readOnly = true}};

// The sort list's entries, in order (index = sort key).
const std::vector<std::string>& DynamicSortChoices();
// The sort key a click on a column header of `columnType` chooses: point 1
// for 0 and 2, aspect for 3, point 2 for 4 and 6, E/X/L for 7, event type for
// 8..10, positions for 16/18 and 19/21, date/time for everything else
// (weighting is chosen from the list only).
int DynamicSortKeyForColumn(int columnType);

// Within this many pixels of a column's left edge the header offers to drag
// it.
inline constexpr int kDynamicEdgeGrip = 4;
// A dragged edge stays this many report units right of the previous edge.
inline constexpr int kDynamicMinimumColumn = 3;

// The column (2..Count) whose left edge is within the grip of x, the first
// one that is; 0 for none. The first column's left edge cannot be dragged.
int DynamicColumnEdgeAt(const DynamicColumnLayout& columns, double scale, double x);
// The last column (from 1) whose left edge is left of x; 0 for none.
int DynamicHeaderColumnAt(const DynamicColumnLayout& columns, double scale, double x);
// The smallest position of the dragged left edge of `column` (report units,
// rounded): the previous column's left edge + 3.
int DynamicResizeMinimum(const DynamicColumnLayout& columns, int column);
// The position of the dragged edge (pixels) for the pointer at x.
int DynamicResizePosition(double x, int minimum, double scale);
// The drop: moves the left edge of `column`, every later one and the right
// edge of the last by the rounded distance of `position` from the edge.
// False (nothing changed) for a drop where the edge started.
bool ApplyDynamicColumnResize(DynamicColumnLayout& columns, int column, int position, double scale);

// The chart columns a run needs: "Alt. Rad. Posns Chart" (23) when the
// requests' position charts differ from their radix charts, then "Dyn. Rad.
// Chart" (22) when they use several radix charts, each appended when missing
// and while the table has room. The list of kinds appended, in order.
std::vector<int> AddDynamicChartColumns(DynamicColumnLayout& columns, bool differentPositionChart,
                                        bool severalRadixCharts);

// Fitting the columns to their texts (report units). The texts are measured
// in a roomy layout, every column far wider than its text, so that nothing
// is clipped and each text falls in its own column's room.
inline constexpr int kDynamicFittingColumn = 2000;
// `columns` with the left edge of column i (1..Count + 1) at
// kFirstDynamicColumnLeft + (i - 1) * kDynamicFittingColumn.
DynamicColumnLayout RoomyDynamicColumns(const DynamicColumnLayout& columns);
// A text drawn from `from` to `to` in the roomy layout: needed[column] grows
// to the room it takes in its column (1..Count), measured from the column's
// left edge, from the text to the column's right edge for a right-aligned
// column, or the text's own width for a centred one. A text outside the
// columns or of no width is not counted.
void NoteDynamicTextSpan(const DynamicColumnLayout& roomy, int from, int to,
                         std::vector<int>& needed);
// Each column widened to what it needs: its widest text and a blank, and its
// header's text (of `headerWidth`) and three blanks; the columns after one
// that grew move right by as much. No column gets narrower. The last column
// without a right edge gets its kind's default width first.
void WidenDynamicColumns(DynamicColumnLayout& columns, const std::vector<int>& needed,
                         int blankWidth,
                         const std::function<int(const std::string& title)>& headerWidth);

// One cell of the column header, in pixels.
struct DynamicHeaderCell {
    int left = 0, right = 0; // the text is clipped to [left, right)
    int textX = 0;
    bool separator = false; // a raised separator at left - 1 / left
    std::string text;
};
// The header's cells for a header `width` pixels wide; the last column's
// right edge becomes its left edge + its kind's default width first (stored
// in the table). A kind outside 0..23 has no text.
std::vector<DynamicHeaderCell> DynamicHeaderCells(DynamicColumnLayout& columns, double scale,
                                                  int width, int blankWidth);

// The mouse on the column header, in pixels of a header at scale 1: a
// column edge under the pointer can be dragged, a click elsewhere sorts by
// the column under it.
class DynamicColumnDrag {
  public:
    // The pointer at x with no button held: true when it is over an edge
    // that can be dragged, which a press then holds.
    bool Hover(const DynamicColumnLayout& columns, double x);
    // The held edge dragged to x.
    void DragTo(double x);
    // The drop: the held edge moved in `columns` to where it was dragged
    // and let go; true when the columns changed.
    bool Drop(DynamicColumnLayout& columns);
    // A click at x: the sort key of the column under it, -1 for none.
    int SortKeyAt(const DynamicColumnLayout& columns, double x);
    // The column whose left edge is held or under the pointer (0 none), the
    // smallest position of that edge and where it is dragged (0 not yet).
    int Column() const { return column_; }
    int Minimum() const { return minimum_; }
    int Position() const { return position_; }

  private:
    int column_ = 0;
    int headerColumn_ = 0;
    int minimum_ = 0;
    int position_ = 0;
};

// Selection by the pointer and the keys.
struct DynamicPageState {
    int top = 0;          // first visible line - 1
    int linesPerPage = 0; // whole lines on the page
    int lines = 0;        // report lines (TranLines)
};
// A press at y (pixels in the report picture): the line under it, 0 off the
// page or past the last line.
int DynamicLineAtPress(double y, int lineHeight, const DynamicPageState& page);
// A drag at y: the line under it kept on the page and at most the last.
int DynamicLineAtDrag(double y, int lineHeight, const DynamicPageState& page);
// Up (-1) or down (+1) from `selected`: the new selection and the new top,
// one line further when the selection leaves the page.
struct DynamicKeyStep {
    int selected = 0;
    int top = 0;
};
DynamicKeyStep DynamicArrowKey(int direction, int selected, const DynamicPageState& page);
// The selection after its line was deleted from a report that now has
// `lines` lines: the same number, within 1..lines; 0 once none is left.
int DynamicSelectionAfterDelete(int selected, int lines);

// Printing: lines per printed page (usable height over the text height,
// less 5), header lines (1 + the CR LF pairs of the header text) and pages.
struct DynamicPrintPlan {
    int linesPerPage = 0;
    int headerLines = 0;
    int totalLines = 0;
    int pages = 0;
    int lastPageLines = 0;
};
// `pageHeight` and `textHeight` in the printer's units; margins are
// fractions of the page. A page too short for a line prints one per page.
DynamicPrintPlan PlanDynamicPrint(int reportLines, const std::string& headerText, double pageHeight,
                                  double topMargin, double bottomMargin, double textHeight);
// "Send 2 pages to printer? (Last page has 3 lines)"
std::string DynamicPrintQuestion(const DynamicPrintPlan& plan);

// The window's column file on close: the current column set replaces its own
// section of the file ("Columns ", "Columns R", "Columns RD") and the window
// width goes under "Zenthra" / "DynViewWidth"; every other section stays as
// it was. Each write replaces the file only when complete. False when the
// file could not be written.
bool SaveDynamicViewColumns(const DynamicColumnLayout& columns, bool severalRadixCharts,
                            bool differentPositionChart, int windowWidth,
                            const std::string& iniFile);
// The flags the run's chart columns follow (AddDynamicChartColumns), from
// the program's request list.
void DynamicRunColumnFlags(bool& differentPositionChart, bool& severalRadixCharts);
// On close: the report style switches and the sort into the settings file's
// main section and the program's settings.
void StoreDynamicViewSwitches();
// On close: the report's column set and the window's width into the
// window's column file (SaveDynamicViewColumns), when the table holds a
// column set.
void StoreDynamicViewColumns(int windowWidth, const std::string& iniFile);
// The period and its unit a sort groups the report's events by: the report
// request's.
std::pair<int, int> ReportRequestGrouping();
// The stored window width, or `fallback`.
int ReadDynamicViewWidth(const std::string& iniFile, int fallback);

} // namespace zn
