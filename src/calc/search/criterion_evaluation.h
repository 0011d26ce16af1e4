// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/search/point_operands.h"
#include "calc/search/search_context.h"
#include "calc/search/search_criteria.h"
#include "core/records/chart_record.h"
#include "core/settings/calc_settings.h"
#include "core/tables/dignity_files.h"

namespace zn {

// What the chart data field conditions compare besides the chart record.
struct ChartFieldInputs {
    std::string comment;
    std::int16_t chartNumber = 0;
    std::string fileName; // the chart's own file, for "File"
    std::string folder;   // and its folder, for "Folder"
    DateRecord today;     // for "Days to B'day"
};

// Need flags and point range of the criteria; reads the point selection of
// a pattern criterion into SearchPointSelection.
void ExtendPointRange(SearchCriteria& criteria, std::int16_t code, std::int32_t modifier);
void PrepareCalcNeeds(SearchCriteria& criteria, const SearchContext& context);

// PrepareCalcNeeds, the aspect set of the criteria into SearchAspectSet
// (kept as it was when the file is missing) and the radix chart's slot from
// radixSlotOfId (the chart list's ChartSlotOfId, handed in by the caller).
// File names holding a folder separator or ".." are refused: false.
bool PrepareSearch(SearchCriteria& criteria, const SearchContext& context,
                   const std::function<int(int chartId)>& radixSlotOfId);

// One criterion against the chart in slot; value gets the result value
// (999 none). A code outside its table does not match.
bool EvaluateCriterion(const ChartRecord& record, int slot, int radixSlot,
                       const ChartFieldInputs& inputs, SearchCriterion& criterion,
                       const SearchContext& context, double& value);

// The chart calculated into a temporary slot as far as the criteria need,
// every criterion tested and the results joined. A chart that cannot be
// calculated or tested, and no free temporary slot, do not match.
bool TestChartAgainstCriteria(const ChartRecord& record, int radixSlot,
                              const ChartFieldInputs& inputs, SearchCriteria& criteria,
                              const SearchContext& context);

// The number a chart data field compares: 4 zone hours, 7 latitude, 8
// longitude, 9..11 the codes, 15 the chart number, 16 days to the next
// anniversary; 0 for the others.
double ChartFieldValue(int field, const ChartRecord& record, const ChartFieldInputs& inputs);

// How many charts the per-chart test has calculated since the last reset
// (the data-field-only check of the tests and benchmarks).
std::int64_t SearchChartsCalculated();

} // namespace zn
