// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/print/dynamic_report_job.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_settings.h"

namespace zn {

// Sorts the shared dynamic report in place, then copies the header, columns and request from
// DynamicState into a job that later runs cannot change. The type indexes the request blocks and
// must be a valid one. Without a report the sort is skipped and the job is still made.
DynamicPrintJob SortedDynamicReportJob(std::size_t type)
{
    const DynamicRequestBlock& request = DynamicState.Blocks[type];
    if (DynamicReport) {
        try {
            DynamicReport->Sort(DynamicState.DynSort, request.Period,
                                PeriodUnitOfCode(request.PeriodCode));
        } catch (const std::exception&) {
            // The order stays as the run left it.
        }
    }
    DynamicPrintJob job;
    job.HeaderText = DynamicState.DynamicHeaderText;
    job.Columns = DynamicState.DynamicReportColumns;
    // Rounded up so that the last column is not cut: a right edge of 812.3 gives 813, while one of
    // 500 gives the least width, 780.
    job.BoxWidth =
        std::max(kLeastDynamicReportBoxWidth, static_cast<int>(std::ceil(job.Columns.RightEdge())));
    job.Request = request;
    return job;
}

} // namespace zn
