// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/new_chart.h"

#include <cstdint>
#include <utility>

#include "calc/aspects/point_selection.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "calc/derived/derived_dispatch.h"
#include "calc/search/place_zone.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "data/places/atlas_interface.h"
#include "data/places/atlas_zone_lookup.h"
#include "pages/fonts/glyph_set.h"
#include "platform/program_state.h"
#include "platform/seam.h"
#include "ui/common/chart_list_windows.h"
#include "ui/database/chart_saving.h"

namespace zn {

namespace {

// Calculates stored and derived charts and brings the new ones into the program's current state.
// Both calculating functions hand over a callback that runs KeepNewChart for each slot reported to
// it, and both reach derived charts through the shared g_door. The class here is that door's
// default type: it forwards to CalcSubsidiaryChart and leaves the progress callback and zone
// lookup unused. Another door must be installed before the calculation that is to use it.
class EnginesStoredChartDoor : public StoredChartDoor {
  public:
    int RunSubsidiaryChart(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                           const DerivedChartSettings& settings, const KeepChartCallback& keep,
                           const ProgressCallback& /*progress*/,
                           PlaceZoneLookup* /*zones*/) override
    {
        return CalcSubsidiaryChart(baseSlot, targetSlot, request, settings, keep);
    }
};

Seam<StoredChartDoor, EnginesStoredChartDoor> g_door;

} // namespace

void InstallStoredChartDoor(std::shared_ptr<StoredChartDoor> door)
{
    g_door.Install(std::move(door));
}

int CalcStoredChart(const ChartRecord& record, const std::string& comment, const EventList& events,
                    const std::string& savedPath, std::int32_t recordNumber, int target,
                    const CalcSettings& options)
{
    // A local is enough, because the lookup is lent by pointer for the length of the call.
    AtlasZoneLookup zones;
    return CalcChartRecord(
        record, comment, events, savedPath, recordNumber, target, options,
        [](int kept) { KeepNewChart(kept, 1, false); }, &zones,
        [](int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
           const DerivedChartSettings& settings, const KeepChartCallback& keep,
           const ProgressCallback& progress, PlaceZoneLookup* zoneLookup) {
            // The door is looked up when the callback runs, so the one installed at that moment is
            // used.
            return g_door.Current().RunSubsidiaryChart(baseSlot, targetSlot, request, settings,
                                                       keep, progress, zoneLookup);
        });
}

int CalcSubsidiaryChartAsNew(int baseSlot, const SubsidiaryRequestRecord& request,
                             const DerivedChartSettings& settings)
{
    AtlasZoneLookup zones;
    // Target slot 0 asks for a new chart, and list flag 0 makes each kept chart the selected one,
    // whereas CalcStoredChart passes 1. The empty braces mean no progress callback.
    return g_door.Current().RunSubsidiaryChart(
        baseSlot, 0, request, settings, [](int kept) { KeepNewChart(kept, 0, false); }, {}, &zones);
}

void KeepNewChart(int slot, int listFlag, bool replaceInFile)
{
    if (slot < 1)
        return;
    // Set before either save, as SaveChart is not told which slot to write.
    CurrentChartSlot = static_cast<std::int16_t>(slot);
    // The user-defined points belong to every new chart: wheels, reports and
    // dynamic runs read them from the slot, and the retained copy keeps them.
    TakeUserPointGlyphs(CalcUserDefinedPoints({slot}, ProgramSettings.UDPFileName));
    std::int16_t askForFile = 0;
    if (replaceInFile) {
        std::int16_t replace = -1;
        SaveChart(askForFile, replace);
        return;
    }
    // A chart already saved is skipped, so AutoSave does not write it again. Here replace is 0,
    // against -1 for overwriting the chart's own record above.
    if (!ChartSlot(slot).Saved && CalcOptions().autoSave) {
        std::int16_t replace = 0;
        SaveChart(askForFile, replace);
    }
    EnableChartMenuItems(true, false);
    RetainChart(slot, 1, 1);
    int listed = slot;
    AddChartToList(listed, false, listFlag == 0, false);
}

ZN_PROGRAM_STATE_RESET(kResetUi + 41, StoredChartDoor, [] { InstallStoredChartDoor(nullptr); });

} // namespace zn
