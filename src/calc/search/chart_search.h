#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/search/criteria_text.h"
#include "calc/search/criterion_evaluation.h"
#include "core/records/found_chart_entry.h"

namespace zn {

// The charts the last chart search found, in found order; emptied at the
// start of each search.
extern std::vector<FoundChartEntry> FoundCharts;

constexpr int kSearchMatchLimit = 5000;

// Appends the chart files of a folder ("*cht", any case) to files.
void ListChartFiles(const std::string& folder, std::vector<std::string>& files, int& count);

// What a chart search reads besides the criteria.
struct ChartSearchRun {
    SearchContext context;
    SearchTextGlyphs glyphs;
    // The chart list's ChartSlotOfId, for the radix chart.
    std::function<int(int chartId)> radixSlotOfId;
    DateRecord today; // for the days to the next anniversary
};

// The two counters a search carries from file to file.
struct ChartSearchCounts {
    std::int32_t searched = 0;
    std::int32_t found = 0;
};

void SearchChartFile(const std::string& folder, const std::string& fileName, int limit,
                     std::vector<FoundChartEntry>& found, ChartSearchCounts& counts,
                     SearchCriteria& criteria, const ChartSearchRun& run);
void SearchChartFiles(const std::vector<std::string>& files, int limit,
                      std::vector<FoundChartEntry>& found, ChartSearchCounts& counts,
                      SearchCriteria& criteria, const ChartSearchRun& run);

// The whole search with the criteria over the files, shown in the
// found-charts view; the counts of the run.
ChartSearchCounts RunChartSearch(const std::vector<std::string>& files,
                                 const std::string& callingForm, SearchCriteria& criteria,
                                 const ChartSearchRun& run);

// The view's rows again, in found order or sorted by a column's key
// (ChartColumnSortValue of the chart lists, handed in).
void RefillFoundCharts(const std::vector<FoundChartEntry>& found);
void SortFoundCharts(const std::vector<FoundChartEntry>& found, int column, bool descending,
                     const std::function<std::int32_t(const FoundChartEntry&, int)>& sortValue);

// The order of entry numbers 1..n that SortFoundCharts shows.
std::vector<int>
FoundChartOrder(const std::vector<FoundChartEntry>& found, int column, bool descending,
                const std::function<std::int32_t(const FoundChartEntry&, int)>& sortValue);

} // namespace zn
