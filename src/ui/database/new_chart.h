// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "calc/derived/derived_dispatch.h"
#include "core/records/chart_record.h"
#include "core/settings/calc_settings.h"

namespace zn {

// A stored chart of any kind as CalcChartRecord calculates it: derived
// charts are rebuilt from the base charts their records hold, the charts
// made on the way (a composite's two components, every moment a search
// lists) are kept as new charts, and the searches take the zone in force at
// each moment they find from the atlas, and a search that asks the user goes
// through the door set below. The chart returned is kept by the command that
// asked.
int CalcStoredChart(const ChartRecord& record, const std::string& comment, const EventList& events,
                    const std::string& savedPath, std::int32_t recordNumber, int target,
                    const CalcSettings& options);
// The door of the derived charts whose searches ask the user which moment:
// the search commands' windows (ui/entry), which the chart commands here
// cannot include. The stand-in, as at program start, is the engines'
// CalcSubsidiaryChart, which asks no one; start-up installs the windows'.
class StoredChartDoor {
  public:
    virtual ~StoredChartDoor() = default;
    virtual int RunSubsidiaryChart(int baseSlot, int targetSlot,
                                   const SubsidiaryRequestRecord& request,
                                   const DerivedChartSettings& settings,
                                   const KeepChartCallback& keep, const ProgressCallback& progress,
                                   PlaceZoneLookup* zones) = 0;
};
void InstallStoredChartDoor(std::shared_ptr<StoredChartDoor> door);

// The derived chart the request describes, from baseSlot, through that door
// (so a search that lists moments asks the user as in the windows), each new
// chart kept as KeepNewChart does. Returns the slot of the last chart made,
// 0 when none was.
int CalcSubsidiaryChartAsNew(int baseSlot, const SubsidiaryRequestRecord& request,
                             const DerivedChartSettings& settings);

// What the command that calculated a new chart (the slot CalcRadixChart or
// CalcChartRecord returned for target 0) does with it. With replaceInFile
// (the chart entry window's "Replace Chart in File" box) the chart is saved
// over its own record and neither retained nor listed. Otherwise it is saved
// when it is not saved yet and "AutoSave" is on, the chart commands are
// enabled, its own retained file is written and it is added to the chart
// list (selected when listFlag is 0). A slot below 1 does nothing.
void KeepNewChart(int slot, int listFlag, bool replaceInFile);

} // namespace zn
