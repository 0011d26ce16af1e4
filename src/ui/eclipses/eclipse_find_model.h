// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/eclipses/eclipse_columns.h"
#include "calc/eclipses/eclipse_list.h"
#include "calc/eclipses/eclipse_search.h"
#include "core/files/settings_names.h"

namespace zn {

// The rules of the Find Eclipses window that need no window: its search
// settings and their stored form, the header text of a search, the report's
// selection, scrolling and column-border rules, the page count of a print
// and the text of a copy.

inline constexpr const char* kEclipseSearchSection = "Eclipse Search";

// The search controls as the window holds them.
struct EclipseFindForm {
    std::string DateFrom, DateTo;
    std::array<bool, 4> SolarSelected{}; // Partial, Annular, Total, Hybrid
    std::array<bool, 3> LunarSelected{}; // Appulse, Partial, Total
    bool AllSolar = true, AllLunar = true, AllSaros = true;
    bool UseFixed = false, UseRadix = false;
    std::string Saros = "100";
    std::string FixedPos = "00°Ar00'00''";
    std::string Aspects, Points;
    int ChartIndex = -1; // the radix chart list's index, -1 none
    std::string ChartText;
};

// The item texts of the two kind lists (string table 1302-1305, 1307-1309).
std::array<std::string, 4> SolarKindTexts();
std::array<std::string, 3> LunarKindTexts();

// Which controls the check boxes leave enabled.
struct EclipseFindEnabled {
    bool SolarList = false, LunarList = false, Saros = false;
    bool FixedPos = false, Aspects = false, Charts = false, Points = false;
};
EclipseFindEnabled EnabledControls(const EclipseFindForm& form);
// The two aspect conditions never hold together: checking one unchecks the
// other.
void CheckUseFixed(EclipseFindForm& form, bool on);
void CheckUseRadix(EclipseFindForm& form, bool on);

// The stored settings (section "Eclipse Search"), the dates defaulting to 1
// January ten years before `currentYear` and 31 December ten years after.
EclipseFindForm LoadEclipseFindSettings(int currentYear, const std::string& defaultAspects,
                                        const std::string& defaultPoints);
void SaveEclipseFindSettings(const EclipseFindForm& form);

// "All Solar Eclipses, All Lunar Eclipses, and All Saros Numbers" and its
// variants.
std::string EclipseTypesText(const EclipseFindForm& form);
// The header of a search, lines joined by CR LF without a final one: 3
// lines, 5 with an aspect condition.
std::string SearchHeaderText(const EclipseFindForm& form, bool phaseTimes);
int HeaderLineCount(const EclipseFindForm& form);
// The lines of such a header, split at each CR LF; an empty header is one
// empty line, a final CR LF ends with an empty one.
std::vector<std::string> SearchHeaderLines(const std::string& header);

// The Saros box after it loses the focus: the number it starts with,
// rounded, 0 when there is none, held to 0 ... 300.
std::string SarosBoxText(const std::string& text);
// The up-down arrows: the box's integer value plus delta, stopping at the
// ends of the 16-bit range.
std::string SarosStepText(const std::string& text, int delta);

// The request of the controls; the radix chart's slot is looked up only
// with UseRadix (chart list position ChartIndex + 1). False with the message
// when a date cannot be read.
bool ReadSearchParams(const EclipseFindForm& form, EclipseSearchRequest& request,
                      std::string& message);

// The radix chart list: the plain text of every listed chart.
std::vector<std::string> RadixChartTexts();
// The entry of those texts that stands for the chart selected in the chart
// list; -1 when none is selected or it is not in the list.
int SelectedRadixChartIndex();

// ---- The report ----

// The report's interaction state (indexes count from 1, 0 none).
struct EclipseReportState {
    int AnchorRow = 0;
    bool DragSelecting = false;
    int DragColumn = 0;
    int HoverColumn = 0;
    int DragMinX = 0;
    int DragX = 0;
    int RowHeight = 1;
    int VisibleRows = 0;
    int ScrollValue = 0;
};

// What a selection change needs redrawn: everything, or some rows.
struct ReportRedraw {
    bool full = false;
    std::vector<int> rows;
};

// The eclipse index under a y of the report picture.
int RowToIndex(const EclipseReportState& state, int y);
// A left button press on index with Shift and Ctrl as held.
ReportRedraw ReportMouseDown(EclipseSet& set, EclipseReportState& state, int index, bool shift,
                             bool ctrl);
// The pointer moved with the left button down.
ReportRedraw ReportMouseDrag(EclipseSet& set, EclipseReportState& state, int index);
// Up (up true) or Down; only with exactly one eclipse selected. Scrolls the
// new row into view.
ReportRedraw ReportArrowKey(EclipseSet& set, EclipseReportState& state, bool up);

struct ReportScrollRange {
    int minimum = 0, maximum = 0, largeChange = 1;
};
// The range reaches two rows beyond the end of the set.
ReportScrollRange EclipseScrollRange(int count, int visibleRows);

// The header under the pointer, x in header pixels, bounds in report units
// (pixelsPerUnit = 15 / twips per pixel): grabs a border within 4 pixels, or
// names the column for a click. True when a border is grabbed.
bool HeaderHover(EclipseReportState& state, int x, const std::vector<int>& bounds,
                 double pixelsPerUnit);
// The drag line, never left of its column's left bound + 3.
void HeaderDrag(EclipseReportState& state, int x);
// The border dropped: the dragged column takes the new width, the others
// share what is left of the report width.
void EndBorderDrag(EclipseColumnSet& columns, const EclipseReportState& state,
                   const std::vector<int>& bounds, double pixelsPerUnit, double scaleWidth);

// The sort list: its texts and the column type each item sorts by.
struct EclipseSortItem {
    const char* text;
    int column;
};
const std::vector<EclipseSortItem>& EclipseSortItems();
// The sort item index a click on a column head chooses: time sorts by date,
// the semi-durations by duration; -1 for a column without a sort item.
int SortItemForColumn(int columnType);
// The sort list's entry shown for a saved sort column: the first entry
// unless one of the others sorts by that column.
int SortListIndexOf(int column);
// The sort item of the column caption under the pointer, for a click on
// it: -1 with nothing found, no column there or no sort of its own.
int HoveredColumnSortItem(const EclipseSet& found, const EclipseReportState& state);

// ---- Output ----

struct PrintPageCount {
    int pages = 0;
    int lastLines = 0;
};
// Pages of n lines for the set; with aspects an eclipse's lines are never
// split across pages.
PrintPageCount CountPrintPages(const EclipseSet& set, int n, int headerLines, bool aspects);
// "Send 3 pages to printer? (Last page has 12 lines)".
std::string PrintQuestion(const PrintPageCount& count);

// The aspect lines of an eclipse for the copy; the fixed position names
// point 0.
std::string EclipseAspectText(const EclipseEntry& entry, double fixedPosition);
// The tab-separated copy of the set: header, captions, one line per shown
// eclipse, each followed by its aspect lines with aspects.
std::string BuildCopyText(const EclipseSet& set, const EclipseColumnSet& columns,
                          const std::string& header, bool hasLunar, bool aspects,
                          double fixedPosition);

// "&View Chart" for one selected eclipse (and none), "C&reate Charts" for
// several.
std::string ChartButtonCaption(int numberSelected);

// ---- The column file EclCols.ini ----

inline constexpr int kEclipseWindowWidthTwips = 13395;
inline constexpr int kEclipseWindowHeightTwips = 8580;
std::string EclipseColumnsFile();
// The window size in twips and each column's shown flag and width; the
// defaults without the file (every column shown but the penumbral
// magnitude, widths the text widths).
void LoadEclipseColumnSettings(EclipseColumnSet& columns, int& widthTwips, int& heightTwips);
void SaveEclipseColumnSettings(const EclipseColumnSet& columns, int widthTwips, int heightTwips);
// Removes the file (no error when it is not there).
void DeleteEclipseColumnSettings();

// The report switches (shared with the dynamic report) and the sort
// column, as the window leaves them for its next opening.
void SaveEclipseReportSwitches(int sortColumn);
// Whether the found eclipses hold solar ones and lunar ones.
void FoundEclipseKinds(const EclipseSet& set, bool& solar, bool& lunar);
// The chart of one found eclipse, with the radix chart of that position of
// the chart list (0: none) for its aspects; its chart slot, or -1.
int MakeEclipseChart(const EclipseEntry& entry, int radixPosition);

// The chart of each chosen eclipse, added to the chart list: one alone is
// selected there and shown; several go to the list for the main window.
// Nothing when no chart was made for one alone, or the list is full.
struct EclipseChartsMade {
    enum Outcome { Nothing, ShowOne, ShowMain };
    Outcome outcome = Nothing;
    int slot = 0; // the chart to show with ShowOne
};
EclipseChartsMade AddEclipseCharts(const std::vector<const EclipseEntry*>& chosen,
                                   int radixPosition);

// The search options of the program's settings now.
EclipseSearchOptions EclipseSearchOptionsNow();
// Whether the search looked for aspects (to a fixed position or a chart).
bool HasAspectTarget(const EclipseSearchRequest& request);
// Whether the report draws the column for what was found: a shown column,
// the solar-only ones with solar eclipses, the lunar-only ones with lunar.
bool EclipseColumnDrawn(const EclipseColumn& column, bool hasSolar, bool hasLunar);

// Gives each column the report draws for what was found the width its
// captions and the texts of the found eclipses (the first 500) need, with a
// blank each side and one more, as textWidth measures them in the report
// font; the columns now share an area that many pixels wide, and a width
// only grows, so a border the user dragged wider stays. The widths' sum.
double FitEclipseColumnWidths(EclipseColumnSet& columns, const EclipseSet& found, bool hasSolar,
                              bool hasLunar, bool glyphs, int area,
                              const std::function<double(const std::string&)>& textWidth);

// ---- Leaving the boxes ----

// The month and year a date box's text gives as the defaults of the date
// typed next: 0 and 0 when the text reads as no date.
void DateBoxDefaults(const std::string& text, int& month, int& year);
// What a date box shows when it is left: the date typed, in the form it was
// typed in, its missing fields from the defaults (month 0 reads as January);
// nullopt for a text that is no date.
std::optional<std::string> LeftDateBoxText(const std::string& text, int defaultMonth,
                                           int defaultYear);
// What the fixed position box shows when it is left: the angle typed (in the
// program's number form) as sign, degrees, minutes and seconds.
std::string FixedPositionText(const std::string& typed);

// The aspects box's file manager: the aspect set chosen, starting from the
// one the box holds; the program's own aspect set stays as it was.
std::string ChooseEclipseAspectSet(const std::string& shown);
// The points box's file manager: the point selection chosen, without its
// extension; none when nothing was chosen.
std::optional<std::string> ChooseEclipsePointSelection(const std::string& shown);

} // namespace zn
