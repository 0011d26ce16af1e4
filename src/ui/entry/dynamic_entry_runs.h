// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "calc/ephemerides/ephemeris_run.h"

namespace zn {

struct DynamicRunContext;
class EphemerisGraphSink;

// The chart id of a row of the main list (0-based; a row outside the list
// gives 0).
int ChartIdOfRow(int row);

// What the dynamic entry window hands to its runs besides the charts.
struct DynamicEntryRunHooks {
    // The primary method the window's list shows, named in the report header.
    std::string primaryMethodName;
    bool printerAvailable = false;
    // Lets the window's events run at every step, so that Cancel is heard.
    std::function<void()> letEventsRun;
    // Asked at every step besides the windows' Cancel; may be empty.
    std::function<bool()> stop;
};

// The report run on chart ids: through `runReport` (the report window's own
// run, which shows itself) when given, else unseen with its messages shown.
void RunDynamicEntryReport(
    int radixId, int positionId, bool merge, const DynamicEntryRunHooks& hooks,
    const std::function<void(DynamicRunContext& context, bool merge)>& runReport);

// The graphic ephemeris run on chart ids, drawn through `sink`.
EphemerisRunResult RunDynamicEntryEphemeris(int radixId, int positionId,
                                            const std::shared_ptr<EphemerisGraphSink>& sink,
                                            const DynamicEntryRunHooks& hooks);

} // namespace zn
