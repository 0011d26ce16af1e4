// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/search/criteria_text.h"
#include "calc/search/criterion_evaluation.h"
#include "core/records/chart_file_source.h"
#include "core/records/found_chart_entry.h"

namespace zn {

// The charts the last chart search found, in found order; emptied at the
// start of each search.
extern std::vector<FoundChartEntry> FoundCharts;

constexpr int kSearchMatchLimit = 5000;

// Appends the chart files of a folder ("*cht", any case) to files.
void ListChartFiles(ChartFileSource& source, const std::string& folder,
                    std::vector<std::string>& files, int& count);

// What a chart search has done so far and how it ended: the charts of every
// file it opened count as searched, the file it is in, and whether it stopped
// early (the user's stop, the match limit).
struct ChartSearchRecord {
    std::int32_t searched = 0;
    std::int32_t found = 0;
    std::string fileName;
    bool started = false; // false: another search was running
    bool cancelled = false;
    bool limitReached = false;
};

// Told when the search opens a file (the counts before it) and after each
// chart it finds, with the charts found so far; false stops the search.
using ChartSearchProgress =
    std::function<bool(const ChartSearchRecord& soFar, const std::vector<FoundChartEntry>& found)>;

// What a chart search reads besides the criteria.
struct ChartSearchRun {
    // The chart files searched; none open without it.
    std::shared_ptr<ChartFileSource> files;
    SearchContext context;
    SearchTextGlyphs glyphs;
    // The chart list's ChartSlotOfId, for the radix chart.
    std::function<int(int chartId)> radixSlotOfId;
    DateRecord today; // for the days to the next anniversary
    ChartSearchProgress progress;
    // Called before each chart is read: the window lets its waiting events
    // run (repaints, a click on Stop) and answers false when the search is to
    // stop. Empty: only `progress` stops it.
    std::function<bool()> keepRunning;
};

void SearchChartFile(const std::string& folder, const std::string& fileName, int limit,
                     std::vector<FoundChartEntry>& found, ChartSearchRecord& record,
                     SearchCriteria& criteria, const ChartSearchRun& run);
void SearchChartFiles(const std::vector<std::string>& files, int limit,
                      std::vector<FoundChartEntry>& found, ChartSearchRecord& record,
                      SearchCriteria& criteria, const ChartSearchRun& run);

// The whole search with the criteria over the files into FoundCharts (at
// most kSearchMatchLimit); the record of the run.
ChartSearchRecord RunChartSearch(const std::vector<std::string>& files, SearchCriteria& criteria,
                                 const ChartSearchRun& run);

// The order of entry numbers 1..n by a column's key (ChartColumnSortValue of
// the chart lists, handed in), equal keys in found order.
std::vector<int>
FoundChartOrder(const std::vector<FoundChartEntry>& found, int column, bool descending,
                const std::function<std::int32_t(const FoundChartEntry&, int)>& sortValue);

} // namespace zn
