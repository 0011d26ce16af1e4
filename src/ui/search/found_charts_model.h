// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/records/found_chart_entry.h"

namespace zn {

inline constexpr const char* kFoundChartsForm = "ChartSearch";
inline constexpr const char* kFoundChartsCaption = "Chart Search Results";

// Row keys: "K" followed by the entry's number (1-based); 0 for a key that
// names no entry.
std::string FoundChartKey(int number);
int FoundChartNumberOfKey(const std::string& key);

// Chart list column types that sort by their value rather than their text:
// Date, Time, Zone, Lat, Long, "#", Days to B'day and Day of Week.
bool SortsByValue(int columnType);

// The order of a header click: the same column again reverses it, another
// column sorts ascending.
class FoundChartsSort {
  public:
    // True when the column now sorts descending.
    bool Click(int columnType);
    int LastColumnType() const { return last_; }

  private:
    int last_ = -1;
    bool descending_ = false;
};

// What copying found charts into a chart file came to.
struct FoundChartsCopy {
    bool opened = false;    // the destination could be opened
    bool wrongKind = false; // the oldest file version: nothing written
    int copied = 0, skipped = 0;
};

// Copies the charts into the chart file at `destination` after its last
// chart: each read from its own file, skipped when it cannot be read or the
// destination's kind does not hold its chart kind (Ostrel files and the
// older version take only charts with their own birth or event data). A
// comment goes with its chart; in a file held in memory it is linked to the
// chart's own number.
FoundChartsCopy CopyFoundCharts(const std::vector<const FoundChartEntry*>& charts,
                                const std::string& destination);

// The message that ends a copy.
std::string FoundChartsCopyText(const FoundChartsCopy& copy, const std::string& destination);

// The print scope of the listings: the selected rows, or all rows.
int PrintScopeCount(bool selectedOnly, int selectedRows, int allRows);
// The charts a listing prints: the found chart of each row (its entry
// number) in the list's order, only of the selected rows when selectedOnly,
// each with its position in the list (from 1). A number the last search
// did not find is left out.
void FoundChartsInPrintScope(const std::vector<int>& rowEntries, const std::vector<bool>& selected,
                             bool selectedOnly, std::vector<FoundChartEntry>& charts,
                             std::vector<int>& positions);

// The found chart of an entry number (from 1), or nullptr for a number the
// last search did not find; and the found charts of entry numbers, in their
// order, without the numbers it did not find.
const FoundChartEntry* FoundChartOfNumber(int entryNumber);
std::vector<FoundChartEntry> FoundChartsOf(const std::vector<int>& entryNumbers);

// Copy: the found charts of the entry numbers into the chart file at
// `target`, with the message that ends it. A copy into the file the chart
// database lists has it list the file again. `busy` is told when the files
// are read and written (true) and when that is over (false).
void CopyFoundChartsTo(const std::vector<int>& entryNumbers, const std::string& target,
                       const std::function<void(bool)>& busy);

} // namespace zn
