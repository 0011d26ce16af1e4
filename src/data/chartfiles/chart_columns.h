// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/chart_record.h"
#include "core/records/found_chart_entry.h"

namespace zn {

// The columns of the chart lists (the chart database, the found charts of a
// search, the main window's list and the chart selection dialog): what each
// column type shows, and the user's column layouts, kept in ZNSettings.ini in
// section "Columns " + list name.

enum ChartColumnType : int {
    ccType = 0,
    ccName = 1,
    ccDate = 2,
    ccTime = 3,
    ccZone = 4,
    ccPlace = 5,
    ccCountry = 6,
    ccLatitude = 7,
    ccLongitude = 8,
    ccCoords = 9,
    ccZodiac = 10,
    ccHouses = 11,
    ccRating = 12,
    ccFile = 13,
    ccFolder = 14,
    ccRecordNumber = 15,
    ccDaysToBirthday = 16,
    ccComments = 17,
    ccDayOfWeek = 18,
};
constexpr int kLastChartColumnType = ccDayOfWeek;
// A layout holds at most this many columns.
constexpr int kMostListColumns = 19;
// Stored widths outside this range read as the low bound, in pixels.
constexpr int kNarrowestColumn = 5;
constexpr int kWidestColumn = 500;

// "Type", "Name", ... "Day of Week"; "" outside 0..18.
std::string ChartColumnHeader(int type);
// The default width of the type on a 96 dots-per-inch screen, pixels; 0
// outside 0..18.
int ChartColumnDefaultWidth(int type);

struct ListColumn {
    std::int32_t Type = ccType;
    std::int32_t Width = 0; // pixels
};

// Columns 1..Count() left to right.
struct ListColumnLayout {
    std::vector<ListColumn> Columns;
    int Count() const { return static_cast<int>(Columns.size()); }
    ListColumn& Column(int n) { return Columns.at(static_cast<size_t>(n - 1)); }
    const ListColumn& Column(int n) const { return Columns.at(static_cast<size_t>(n - 1)); }
};

// Reads the layout of the list from section "Columns " + listName: a stored
// count outside 0..19 gives no columns, a type outside 0..18 gives 0, a width
// outside 5..500 (a missing one too) gives 5.
void LoadListColumns(const std::string& listName, ListColumnLayout& layout);
// Writes "NumColumns" and each column's "Col<n>Type" and "Col<n>Width".
bool SaveListColumns(const std::string& listName, const ListColumnLayout& layout);

// The owner's default layout: "ChartDB" Name, Date, Type; "ChartSearch" Name,
// Type, Date, File, Folder; "MainMenu" and "frmChartSel" Type, #, Name (the
// name as wide as the rest of the main list, mainListWidth pixels); no
// columns for any other owner. screenScale is the screen's pixels per 96-dpi
// pixel; widths are rounded to whole pixels.
ListColumnLayout DefaultListColumns(const std::string& owner, double screenScale,
                                    int mainListWidth = 0);

// A column header of a list view: its text and width in pixels.
struct ListColumnHeader {
    std::string Text;
    int Width = 0;
};
// An empty layout first takes the owner's default; then the headers to build,
// one per column.
std::vector<ListColumnHeader> SetupChartListColumns(const std::string& owner,
                                                    ListColumnLayout& layout, double screenScale,
                                                    int mainListWidth = 0);

// The cell text of a chart record for the types the record itself holds
// (0..12, 18; 17 shows the comment handed in). Types 13..16 belong to the
// list's owner and give "".
std::string ChartFieldText(int type, const ChartRecord& record, const std::string& comment);

// Weekday of a date, 0 Sunday .. 6 Saturday, in the calendar standard for the
// date.
int WeekdayOf(const DateRecord& date);
// The weekday's full name in the user's language.
std::string WeekdayNameOf(const DateRecord& date);

// One row of the found-charts list: the key "K" + index by which the row's
// entry is found again, and one cell per column of the layout. Comments are
// read from the entry's own file, of the given kind.
struct FoundChartRow {
    std::string Key;
    std::vector<std::string> Cells;
};
FoundChartRow FoundChartRowTexts(int index, const FoundChartEntry& entry,
                                 const ListColumnLayout& layout, int fileKind);

// The numeric sort value of a found chart for the column types sorted by
// number (2, 3, 4, 7, 8, 15, 16, 18): date number, seconds of the day, zone,
// latitude and longitude in whole seconds (rounded down), record number, days
// to birthday, weekday 1..7. 0 for other types. An integer: a date number
// above 2^24 would lose its last digit in single precision.
std::int32_t ChartColumnSortValue(const FoundChartEntry& entry, int type);

} // namespace zn
