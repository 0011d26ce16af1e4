// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/interp_preparation.h"

#include <cstdint>

#include "calc/chart/angles.h"
#include "calc/chart/point_lists.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_text.h"
#include "reports/interpretations/interp_chart_names.h"
#include "reports/interpretations/interp_file.h"
#include "reports/interpretations/interp_reports.h"
#include "ui/shell/report_opening.h"

namespace zn {

// Sets the shared state in InterpTopic and InterpFiles for a chart pair or a single chart. Both
// functions check the slots, apply the file settings, take the lunar phase and order the points,
// then classify the charts into InterpType before the file is opened.
bool PrepareSynastryInterps(int& slot1, int& slot2)
{
    if (slot1 < 1 || slot1 > kChartSlots || slot2 < 1 || slot2 > kChartSlots || slot1 == slot2)
        return false;
    ApplyInterpFileSettings();
    InterpTopic.InterpLunarPhase = static_cast<std::int16_t>(LunarPhaseOctantOfSlot(slot1));
    OrderSelectedPoints(ChartSlot(slot1), false);
    OrderSelectedPoints(ChartSlot(slot2), false);
    int point1 = InterpTopic.InterpPoint, point2 = InterpTopic.InterpPoint;
    // The classification may exchange slot1 and slot2, so the topic's slots and the chart names
    // are set after it. The points are passed as copies, and the topic's own point stays as it is.
    InterpFiles.InterpType =
        static_cast<std::int16_t>(ClassifyChartPair(slot1, slot2, point1, point2));
    InterpTopic.InterpChart1 = static_cast<std::int16_t>(slot1);
    InterpTopic.InterpChart2 = static_cast<std::int16_t>(slot2);
    if (!OpenInterpFile())
        return false;
    SetInterpChartNames(slot1, slot2);
    return true;
}

bool PrepareFullInterps(int slot)
{
    if (slot < 1 || slot > kChartSlots)
        return false;
    ApplyInterpFileSettings();
    InterpTopic.InterpLunarPhase = static_cast<std::int16_t>(LunarPhaseOctantOfSlot(slot));
    AssignHousePositions(slot, slot);
    OrderSelectedPoints(ChartSlot(slot), false);
    // Copies, since the classification may change its arguments.
    int a = slot, b = slot, pa = 1, pb = 1;
    InterpFiles.InterpType = static_cast<std::int16_t>(ClassifyChartPair(a, b, pa, pb));
    InterpTopic.InterpChart1 = static_cast<std::int16_t>(slot);
    InterpTopic.InterpChart2 = 0;
    return OpenInterpFile();
}

} // namespace zn
