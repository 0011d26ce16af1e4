// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/derived/derived_dispatch.h"
#include "calc/derived/lunar_phase_chart.h"
#include "calc/derived/prenatal_chart.h"
#include "calc/derived/return_chart.h"
#include "calc/derived/rise_set_chart.h"
#include "calc/derived/special_chart_run.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/search/place_zone.h"
#include "platform/progress.h"
#include "ui/entry/chart_selection.h"

namespace zn {

// The commands of the searches that list moments (lunar phases, rising and
// setting, prenatal epochs, returns): each asks its engine for the moments,
// shows why when there are none, lists them in the chart selection window,
// and asks the engine for the charts of the lines the user picked. A Cancel
// makes nothing and sets SubsidiaryCancelFlag.

// The selection window's list of lunar-phase moments.
ChartSelectionList LunarPhaseSelectionList(const SubsidiaryRequestRecord& request,
                                           const LunarPhaseMoments& found);
SpecialChartRun RunLunarPhaseSearch(int baseSlot, const SubsidiaryRequestRecord& request,
                                    const ProgressionSettings& settings,
                                    const CalcSettings& options, const SpecialChartKeep& keep,
                                    PlaceZoneLookup* zones = nullptr);

// The list of one day's rising, setting and culminating moments; the
// events that did not settle are named in a message first.
ChartSelectionList RiseSetSelectionList(const SubsidiaryRequestRecord& request,
                                        const RiseSetMoments& found);
SpecialChartRun RunRiseSetSearch(const SubsidiaryRequestRecord& request,
                                 const CalcSettings& options, const SpecialChartKeep& keep,
                                 PlaceZoneLookup* zones = nullptr);

// The prenatal search: the Bailey birth search first asks the user to
// confirm the sex the chart indicates; the Bailey and Jayne candidates are
// listed; a single chart (one candidate picked, or the quickening epoch) is
// shown for confirmation before it is listed. Cancel at any question ends
// the run; charts already made stay.
ChartSelectionList PrenatalSelectionList(const PrenatalSearch& search);
PrenatalRun RunPrenatalSearch(int baseSlot, const SubsidiaryRequestRecord& request,
                              const CalcSettings& options, const SpecialChartKeep& keep,
                              PlaceZoneLookup* zones = nullptr);

// The return search: the search's progress is shown in the return
// selection window, and where a return has several geocentric crossings the
// user picks those to calculate before the next return is searched.
ReturnRun RunReturnSearch(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                          const ProgressionSettings& settings, const CalcSettings& options,
                          const KeepChartCallback& keep, const ProgressCallback& progress = {},
                          PlaceZoneLookup* zones = nullptr);

// The door of the derived charts for the commands: the searches that list
// moments run here and ask the user; every other class is the engines'
// CalcSubsidiaryChart, with the same contract.
int RunSubsidiaryChart(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                       const DerivedChartSettings& settings, const KeepChartCallback& keep,
                       const ProgressCallback& progress = {}, PlaceZoneLookup* zones = nullptr);

} // namespace zn
