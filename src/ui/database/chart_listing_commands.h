#pragma once

#include <vector>

#include "pages/text/chart_listing_print.h"

namespace zn {

class ChartDbModel;

// The charts of the chart database window's list for a printed listing:
// every row in list order when allCharts, else the selected rows (0-based),
// each read from the current chart file as stored (no override settings),
// with its comment at level 3. False when the chart file does not open.
bool ReadChartDbListing(const ChartDbModel& model, const std::vector<int>& selectedRows,
                        bool allCharts, int level, std::vector<ChartListingEntry>& entries);

// The listing's page settings of the program: the printer font at the report
// font size, the printer margins, today's date and the product line.
ChartListingJob ChartListingJobOf(const ChartDbModel& model, int level);

// Hands the listing of `charts` charts at the level to the print dialog
// ("ChartDB" + level); nothing is printed when the chart file does not open.
void PrintChartDbListing(const ChartDbModel& model, const std::vector<int>& selectedRows,
                         bool allCharts, int level, int charts);

} // namespace zn
