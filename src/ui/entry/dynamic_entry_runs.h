// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "calc/ephemerides/ephemeris_run.h"
#include "ui/entry/dynamic_entry_model.h"

namespace zn {

struct DynamicRequestBlock;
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

// The dynamic entry window's runs: on the rows of the main list for View,
// and on chart ids for the report window and the print queue. The window
// supplies its events, its busy cursor, the primary method its list shows and
// whether a printer is there.
class DynamicEntryEngineRunner : public DynamicEntryRunner {
  public:
    // What the opener hands in: what follows a finished report run.
    std::function<void()> reportReady;
    // The report window's own run (it shows itself, takes the writer's
    // progress and calls CalcDynamic with the context); none: CalcDynamic
    // here, unseen.
    std::function<void(DynamicRunContext& context, bool merge)> runReport;
    // A report run made for the report window (never a queued one), with the
    // block it ran with, its chart ids, its merge flag and the date rule the
    // start date came from: the task recorder's step.
    std::function<void(const DynamicRequestBlock& block, int radixId, int positionId, bool merge,
                       const DateRuleRecord& rule)>
        reportRunMade;
    // The graphic ephemeris window of a run (none: the run draws nowhere)
    // and what follows it, with the slot of its position chart.
    std::function<std::shared_ptr<EphemerisGraphSink>()> ephemerisSink;
    std::function<void(int positionSlot)> ephemerisReady;

    // DynamicEntryRunner: the engine's runs.
    void RunReport(int radixRow, int positionRow, bool merge) override;
    void RunEphemeris(int radixRow, int positionRow) override;
    // The runs on chart ids: the report into the report window (shown) or
    // unseen, as a print queue job makes it; the graph through `sink`;
    // `stop` is asked at every step besides the windows' Cancel.
    void RunReportOn(int radixId, int positionId, bool merge, bool shown,
                     const std::function<bool()>& stop);
    EphemerisRunResult RunEphemerisOn(int radixId, int positionId,
                                      const std::shared_ptr<EphemerisGraphSink>& sink,
                                      const std::function<bool()>& stop);

  protected:
    // The runs let the window's events run at every step.
    virtual DynamicEntryRunHooks RunHooks(const std::function<bool()>& stop) const = 0;
    // The report's header and its printing: the primary method shown, and
    // whether any printer is there.
    virtual std::string PrimaryMethodName() const = 0;
    virtual bool PrinterAvailable() const = 0;
    // The wait cursor while a report runs.
    virtual void ShowRunBusy(bool busy) = 0;
    // The date rule the start date came from.
    virtual DateRuleRecord RunDateRule() const = 0;
};

} // namespace zn
