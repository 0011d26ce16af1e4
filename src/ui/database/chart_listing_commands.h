// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "core/records/found_chart_entry.h"
#include "pages/text/chart_listing_print.h"

namespace zn {

class ChartDbModel;

// The charts of the chart database window's list for a printed listing:
// every row in list order when allCharts, else the selected rows (0-based),
// each read from the current chart file as stored (no override settings),
// with its comment at level 3. False when the chart file does not open.
bool ReadChartDbListing(const ChartDbModel& model, const std::vector<int>& selectedRows,
                        bool allCharts, int level, std::vector<ChartListingEntry>& entries);

// The found charts of a chart search for a printed listing, in the order
// given, each at its position in the found-charts list (`positions`, from
// 1), read from its own file with the program's override settings, with its
// comment at level 3. A chart that cannot be read keeps its entry, named "?".
std::vector<ChartListingEntry> ReadFoundChartsListing(const std::vector<FoundChartEntry>& charts,
                                                      const std::vector<int>& positions, int level);

// The listing's page settings of the program: the printer font at the report
// font size, the printer margins, today's date and the product line; the
// title names the chart file (name and extension).
ChartListingJob ChartListingJobOf(const ChartDbModel& model, int level);
ChartListingJob ChartListingJobOf(const std::string& chartFile, int level);

// Hands the listing of `charts` charts at the level to the print dialog
// ("ChartDB" + level); nothing is printed when the chart file does not open.
void PrintChartDbListing(const ChartDbModel& model, const std::vector<int>& selectedRows,
                         bool allCharts, int level, int charts);

// Hands the listing of found charts to the print dialog under its source
// ("ChartSearch1".."ChartSearch3", the digit the level of detail).
void PrintFoundChartsListing(const std::string& source, const std::vector<FoundChartEntry>& charts,
                             const std::vector<int>& positions);

} // namespace zn
