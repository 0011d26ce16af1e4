// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/combined_chart_step.h"

#include <algorithm>

#include "calc/derived/subsidiary_request_bytes.h"
#include "data/tasks/task_list.h"

namespace zn {

// Writes a new combined chart into the task list as a calculate step. When RecordTaskStep gives no
// step number nothing is written; otherwise the step is filled first and CheckRecordedStep runs
// last, on the finished step.
void RecordCombinedChartStep(const SubsidiaryRequestRecord& request, int count,
                             const std::vector<std::int16_t>& ids, std::int16_t newChartId)
{
    const int n = RecordTaskStep(TaskCalculate);
    if (n < 1)
        return;
    TaskStep& step = CurrentTaskList().Step(n);
    step.SubsidRequest = EncodeTaskSubsidiaryRequest(request);
    // More than 15 charts is refused by the check below.
    step.ChartCount = static_cast<std::int16_t>(count);
    // The chart numbers start at ids[1], so three charts need a vector of four and land in
    // Charts[0] to Charts[2]. An empty vector gives -1 and copies nothing.
    const int kept = std::min({count, kTaskMaxCharts, static_cast<int>(ids.size()) - 1});
    for (int i = 1; i <= kept; ++i)
        step.Charts[static_cast<std::size_t>(i - 1)] = ids[static_cast<std::size_t>(i)];
    step.NewChart = newChartId;
    CheckRecordedStep(n);
}

} // namespace zn
