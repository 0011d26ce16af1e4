// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "calc/derived/combined_chart.h"
#include "calc/derived/harmonic_chart.h"
#include "calc/derived/locality_chart.h"
#include "calc/derived/progressed_chart.h"
#include "calc/derived/return_chart.h"
#include "calc/derived/subsidiary_request.h"
#include "core/records/chart_record.h"
#include "platform/progress.h"

namespace zn {

// The two doors of the derived charts: a pending request on a base chart in
// the list, and a stored chart record of a derived kind rebuilt from the
// base chart (or the two component charts) its record holds.

// Everything the derived charts read of the settings, taken once.
struct DerivedChartSettings {
    CalcSettings calc;
    ProgressionSettings progression;
    CombinedSettings combined;
    HarmonicSettings harmonic;
    LocalitySettings locality;
};
DerivedChartSettings DerivedChartOptions(const CalcSettings& options);

// The chart the request describes, from the base slot, by the request's
// class. targetSlot 0: every new chart takes the next chart id and a slot of
// the list and is handed to keep (retain, list, save) as soon as it is made;
// otherwise the chart is calculated into targetSlot and nothing is kept.
// Returns the slot of the (last) chart made, 0 when none was. The searches
// that list several moments for the user to pick from (returns, lunar
// phases, rising and setting, pre-natal epochs) have their door in the
// commands, which ask the user between finding and making, and make new
// charts whatever the target; here, like classes 1 and 5 (combined charts
// have their own door), they make nothing. A Vedic type without a
// rule shows "Unknown method".
// Clears SubsidiaryCancelFlag first.
int CalcSubsidiaryChart(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                        const DerivedChartSettings& settings, const KeepChartCallback& keep);

// A stored record of a derived kind: the request is rebuilt from the record,
// the base chart calculated afresh from the details the record keeps of it
// (into a temporary slot), then the derived chart as CalcSubsidiaryChart
// does. A combined chart first calculates its two component charts as new
// natal charts (handed to keep when target is 0, never kept for a target)
// and combines them by their own chart ids. A record whose base chart
// details are missing is reported and left out; nothing is calculated from
// empty details. Returns the derived chart's slot, 0 when none was made.
// door: the caller's door for the derived chart itself, so that a stored
// chart of a search that asks the user goes through the command that asks
// (empty: CalcSubsidiaryChart). zones: the atlas's zone look-up, handed to
// the door for the searches that list moments at the request's place.
using SubsidiaryChartDoor =
    std::function<int(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                      const DerivedChartSettings& settings, const KeepChartCallback& keep,
                      const ProgressCallback& progress, PlaceZoneLookup* zones)>;
int CalcStoredDerivedChart(const ChartRecord& record, const std::string& comment,
                           const EventList& events, const std::string& savedPath,
                           std::int32_t recordNumber, int target,
                           const DerivedChartSettings& settings, const KeepChartCallback& keep,
                           PlaceZoneLookup* zones = nullptr, const SubsidiaryChartDoor& door = {});

// A stored chart of any kind as a new chart (target 0) or into slot
// `target`; returns the slot that holds it, 0 when none does. Radix kinds are
// calculated by CalcRadixChart, the others rebuilt by CalcStoredDerivedChart
// with the settings the derived charts read. The charts made on the way other
// than the one returned (a composite's two components, every moment a search
// lists) are handed to keepOthers; the one returned is neither saved,
// retained nor listed here: the caller does that (KeepNewChart in
// ui/database). zones and door as for CalcStoredDerivedChart.
int CalcChartRecord(const ChartRecord& record, const std::string& comment, const EventList& events,
                    const std::string& savedPath, std::int32_t recordNumber, int target,
                    const CalcSettings& options, const KeepChartCallback& keepOthers = {},
                    PlaceZoneLookup* zones = nullptr, const SubsidiaryChartDoor& door = {});

extern const char* const kStoredBaseMissingText;

} // namespace zn
