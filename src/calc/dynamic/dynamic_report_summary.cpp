// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_report_summary.h"

#include "calc/dynamic/dynamic_report_class.h"

namespace zn {

// Rebuilds a report's event summary by walking its lines once and handing over each event not yet
// marked used, so an event that covers several lines is summarised once.
void ShowDynamicReportInfo(DynamicReportClass& report, int flag, DynamicEventSummary& summary)
{
    summary.ClearSummary();
    report.InitTranUsed();
    for (int line = 1; line <= report.TranLines(); ++line) {
        const int e = report.TrIndex(line);
        if (e >= 1 && !report.TranUsed(e))
            summary.ShowDynamicEventInfo(report, e, false, flag);
    }
}

} // namespace zn
