// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/file_manager_services.h"

#include "calc/aspects/point_selection.h"
#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/calc_chart_slot.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "pages/fonts/glyph_set.h"
#include "ui/prefs/extras_model.h"
#include "ui/tasks/task_recording.h"

namespace zn {

namespace {

// Carries a newly selected user-defined points file through to the charts. The file is loaded
// first, since it sets the number of points in use, then the points are marked as aspected, and
// only then is each listed chart computed. A chart already in a slot is computed there, any other
// in a temporary slot.
constexpr int kLastListSlot = 101;

// Slots count from 1, so 0 can stand for a chart held in no slot.
int SlotHoldingChart(int chartId)
{
    for (int slot = 1; slot <= kLastListSlot; ++slot)
        if (ChartSlot(slot).ChartId == chartId)
            return slot;
    return 0;
}

} // namespace

void ProgramFileManagerServices::RecordFileSelection(const std::string& name, int16_t kind,
                                                     int16_t subkind, int chartNumber)
{
    RecordFileSelectionStep(name, kind, subkind, chartNumber);
}

void ProgramFileManagerServices::RecalculateUserPoints()
{
    const std::string& file = ProgramSettings.UDPFileName;
    // Reading the file as the current user-defined points file sets the
    // number of points in use; they are then all aspected.
    ExtrasModel points;
    points.formMode = 1;
    points.LoadFileForEdit(FolderPaths[fpPointsColors] + file + ".ptu");
    SetPointSelectionAbove50(false, AspectedPoints);
    // Row 0 is passed over, and an empty list runs no round.
    for (size_t row = 1; row < ChartListIds.size(); ++row) {
        const int id = ChartListIds[row];
        if (id <= 0)
            continue;
        if (const int slot = SlotHoldingChart(id); slot >= 1) {
            TakeUserPointGlyphs(CalcUserDefinedPoints({slot}, file));
            continue;
        }
        // Made anew for each chart, so the slot is released at the end of the round. If no slot is
        // free or the chart cannot be loaded, that chart is skipped and the loop goes on.
        TempChartSlot temp("user points");
        if (temp && LoadRetainedChart(id, temp.number()))
            TakeUserPointGlyphs(CalcUserDefinedPoints({temp.number()}, file));
    }
}

} // namespace zn
