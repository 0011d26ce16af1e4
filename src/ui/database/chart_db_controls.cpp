// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_db_controls.h"

namespace zn {

namespace {

using K = ControlKind;

// Builds the cells for the window's boxes, buttons and check boxes. Three small makers fill two
// constant tables, and the functions at the end hand these out as spans, along with the buttons
// that drop the menu. Each maker sets kPlacedByWindow as the grid, because the window's own code
// does the layout.
ControlCell ChartDbBox(const char* name, bool readOnly, int maxWidth = 0)
{
    return {.name = name,
            .kind = K::LineEdit,
            .maxWidth = maxWidth,
            .grid = kPlacedByWindow,
            .readOnly = readOnly};
}

// The tool tip has no default, so a button cannot be added without deciding on one. A maxWidth of
// 0 is passed on when no width is given; only MRUButton gives one, 24.
ControlCell ChartDbButton(const char* name, const char* text, const char* toolTip, int maxWidth = 0)
{
    return {.name = name,
            .kind = K::Button,
            .text = text,
            .maxWidth = maxWidth,
            .grid = kPlacedByWindow,
            .toolTip = toolTip};
}

ControlCell ChartDbCheck(const char* name, const char* text, const char* toolTip = "")
{
    return {.name = name,
            .kind = K::CheckBox,
            .text = text,
            .grid = kPlacedByWindow,
            .toolTip = toolTip};
}

// FileDesc is the one box the user can type into; the other four only show values.
const ControlCell kChartDbFileControls[] = {
    ChartDbBox("FileName", true),
    ChartDbBox("FileExt", true, 70),
    ChartDbBox("FileDesc", false),
    ChartDbBox("Records", true, 60),
    ChartDbBox("SelRecs", true, 60),
    ChartDbButton("FileButton", "&File...", "Select a different file"),
    ChartDbButton("MRUButton", "\u25BE", "Recently used files", 24),
};

// btnPrint, PurgeButton, FindButton and btnExport are named again, as plain text, in
// ChartDbMenuButtons, so renaming one here means renaming it there too.
const ControlCell kChartDbCommandControls[] = {
    ChartDbButton("btnOpenView", "Open+&View", "Open chart and view in a wheel"),
    ChartDbButton("ViewButton", "&Open...", "Calculate selected chart/s"),
    ChartDbButton("btnPrint", "&Print Details...", "Send chart details to printer"),
    ChartDbButton("SearchButton", "&Search All Files...", "Search all chart files"),
    ChartDbButton("EditButton", "&Edit...", "Edit chart details before opening"),
    ChartDbButton("PurgeButton", "&Delete...", "Delete selected charts or duplicate charts"),
    ChartDbButton("CopyButton", "&Copy...", "Copy selected chart into another chart file"),
    ChartDbButton("btnExport", "Se&nd/Add...",
                  "Email, export or add chart/s to birthday reminders"),
    ChartDbButton("CancelButton", "&Cancel", "Exit without saving"),
    ChartDbCheck("chkPreview", "&Preview"),
    ChartDbCheck("chkDescending", "Descending Sort Order", "Put first chart last"),
    ChartDbCheck("chkReverseNames", "Reverse Chart Names",
                 "List chart names as Lastname, Firstname"),
    ChartDbButton("btnComments", "Edit C&omments...", "Edit chart comments"),
    ChartDbButton("btnEvents", "Edit E&vents...", "Edit life events relating to this chart"),
    ChartDbButton("AllButton", "&All", "Select all items"),
    ChartDbButton("ClearButton", "&Clear", "Clear selections"),
    ChartDbButton("FindButton", "F&ind...", "Show Find Charts dialog"),
};

} // namespace

// The span refers to the constant table itself, which lasts as long as the program, so it may be
// kept.
std::span<const ControlCell> ChartDbFileControls()
{
    return kChartDbFileControls;
}

std::span<const ControlCell> ChartDbCommandControls()
{
    return kChartDbCommandControls;
}

std::span<const ChartDbMenuButton> ChartDbMenuButtons()
{
    // Static because the returned span only points at the array; an ordinary local would be gone
    // on return.
    static const ChartDbMenuButton buttons[] = {
        {"btnPrint", 0},
        {"PurgeButton", 1},
        {"FindButton", 2},
        {"btnExport", 3},
    };
    return buttons;
}

} // namespace zn
