// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "calc/derived/subsidiary_request.h"

namespace zn {

// A new combined chart about to be built, as a Calculate step of the task
// list while the user's actions are recorded (nothing otherwise): the
// recorder that the commands making combined charts (the subsidiary chart
// entry, a task replayed) hand to CalcCombinedChart.
void RecordCombinedChartStep(const SubsidiaryRequestRecord& request, int count,
                             const std::vector<std::int16_t>& ids, std::int16_t newChartId);

} // namespace zn
