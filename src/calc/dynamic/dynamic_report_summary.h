// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

class DynamicReportClass;

// The event summary of a report's transits: the grouping of its lines by
// transit and the numbering of the exact hits, which the summary box of the
// windows owns. The engine only walks the lines.
class DynamicEventSummary {
  public:
    virtual ~DynamicEventSummary() = default;
    // Empties the grouping (DynamicSummaryCount 0).
    virtual void ClearSummary() = 0;
    // Adds the transit of event `event` to the summary and marks the events
    // it covers used (SetTranUsed); show false only groups and numbers.
    virtual void ShowDynamicEventInfo(DynamicReportClass& report, int event, bool show,
                                      int flag) = 0;
};

// Fills the summary for every transit of the report: for each line, in line
// order, whose event is not yet marked used. The used marks are cleared
// first. The caller shows the busy pointer while this runs.
void ShowDynamicReportInfo(DynamicReportClass& report, int flag, DynamicEventSummary& summary);

} // namespace zn
