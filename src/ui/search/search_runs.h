// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/search/chart_search.h"
#include "calc/search/electional_search.h"
#include "ui/search/search_run_views.h"

namespace zn {

// The chart search shown in the found-charts view while it runs: the view
// opens for the calling form with the criteria, each file's status as it is
// opened, each found chart's row as it is found, then the summary, the Quit
// caption and the message when the match limit ended the search. Nothing is
// shown when another search is running.
ChartSearchRecord ShowChartSearch(const std::vector<std::string>& files,
                                  const std::string& callingForm, SearchCriteria& criteria,
                                  ChartSearchRun run, ChartSearchView& view);

// The view's rows again, in found order or sorted by a column's key
// (ChartColumnSortValue of the chart lists, handed in).
void RefillFoundCharts(const std::vector<FoundChartEntry>& found, ChartSearchView& view);
void SortFoundCharts(const std::vector<FoundChartEntry>& found, int column, bool descending,
                     const std::function<std::int32_t(const FoundChartEntry&, int)>& sortValue,
                     ChartSearchView& view);

// The electional search shown in the results view while it runs: the view
// opens with its columns and the criteria, shows how far the range is
// searched (at most five times a second), each found event's row as it is
// found, then the summary, the Quit caption and the message when the match
// limit ended the search; at the end the rows are sorted by their moment.
// False when the search could not start (`error` tells why when it can).
bool ShowElectionalSearch(ElectionalSearchSpec& spec, ElectionalRun run,
                          ElectionalResultsView& view, std::string* error = nullptr);

// The pattern of the preview's aspect highlight for a search's results: the
// position among the definitions of the one aspect pattern condition that is
// not negated, else -1 (the user's own filter).
int SearchPreviewPattern(const SearchCriteria& criteria);

} // namespace zn
