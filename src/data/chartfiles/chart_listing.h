// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/chartfiles/chart_columns.h"

namespace zn {

// The listing of the chart database's chart file: one slot per listed chart,
// numbered in file order, and the order in which the list shows the slots.
// List position p shows slot ListedChartOrder[p], which holds file record
// ListedChartRecords[ListedChartOrder[p]]. Element 0 of every array holds no
// chart. Counts are 32-bit: a file lists all its charts.
extern std::int32_t ListedChartCount;
// List name, a blank, a TAB and the short type text of each slot.
extern std::vector<std::string> ListedChartNames;
// DateRecordNumber of each slot's date.
extern std::vector<std::int32_t> ListedChartDates;
extern std::vector<std::int32_t> ListedChartRecords;
extern std::vector<std::int32_t> ListedChartOrder;
// Set when the current chart file changed under the chart database window:
// the window lists it again when it is next activated.
extern bool ChartListingStale;

// Sort column types beyond ChartColumnType.
constexpr int kSortFileOrder = -1;
// SortOrder value of a descending list (any other value is ascending).
constexpr int kSortDescending = 1;
// NameOrder value that lists names surname first.
constexpr int kNameOrderSurnameFirst = 0;

// The chart database's list settings and what the listing shows.
struct ChartListingOptions {
    int SortBy = kSortFileOrder; // -1 file order, or a ChartColumnType 0..18
    int SortOrder = 0;           // 1 descending, else ascending
    int NameOrder = 1;           // 0 surname first
    // 1 ask before converting an older file, 0 convert without asking, any
    // other value never convert.
    std::int32_t ConversionStatus = 1;
    float UserSVP = 0;        // "UserSVP": the SVP of charts of the oldest file kind
    ListColumnLayout Columns; // the "ChartDB" layout
    // -1 selects nothing, 0 the first row, n the row at list position n
    // (nothing beyond the count).
    std::int32_t SelectPosition = 0;
};

// What the window shows after a listing.
struct ChartListingResult {
    bool Opened = false;      // false: the file did not open, nothing changed
    std::string Path;         // the file listed (the converted file after a conversion)
    std::string NewExtension; // ".ZNcht" after a conversion, else ""
    int Kind = 0;             // of the file listed
    std::string Title;        // the file's title
    std::string FirstHeader;  // text of the first column header
    std::int32_t ChartCount = 0;
    // Rows in list order, one cell per column of the layout.
    std::vector<std::vector<std::string>> Rows;
    std::int32_t SelectedPosition = -1; // row to select, -1 none
    std::int32_t ScrollPosition = -1;   // row to make visible, -1 none
};

// Lists a chart file: opens it, offers to convert a file of kind 0, 1 or 2
// (by ConversionStatus: "Old Chart File Format"), reads every chart into the
// listing arrays (in a file of the other chart-wheel program only the natal
// charts), sorts them and builds the rows. The dates of the rows are written
// in the default calendar style. A record that cannot be read is reported once
// and left out of the list. An empty file leaves the arrays as they were; a
// file that does not open changes nothing. Clears ChartListingStale.
ChartListingResult ListChartFile(const std::string& path, const ChartListingOptions& options);

// The list name of a chart: the display name, turned surname first when the
// name order asks for it, the chart is neither an Event nor a Horary chart
// (event type 3 and 4) and the name holds no comma. "(No name)" stays as it
// is.
std::string ListedChartName(const ChartRecord& record, int nameOrder);

// Empties the listing arrays and clears ChartListingStale.
void ResetChartListing();

} // namespace zn
