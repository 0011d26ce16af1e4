// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chartlist/retained_chart_slots.h"

#include <string>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/calc_chart_slot.h"
#include "calc/chartlist/retained_charts.h"

namespace zn {

namespace {

// The user slot holding the chart, or 0; unlike ChartSlotOfId it never takes
// a slot, so looking a chart up does not push another chart out.
int SlotHoldingChart(int chartId)
{
    for (int slot = 1; slot <= kUserChartSlots; ++slot)
        if (ChartSlot(slot).ChartId == chartId)
            return slot;
    return 0;
}

// SaveRetainedCharts calls this once per chart id. A slot in memory is preferred, and the chart's
// own file is read only when no slot holds the id.
bool RetainedChartOfId(int chartId, CalcChartImage& image, std::string& comment, EventList& events)
{
    const int slot = SlotHoldingChart(chartId);
    if (slot == 0)
        return LoadRetainedChart(chartId, image, comment, events);
    image = SlotToImage(ChartSlot(slot));
    comment = ChartSlotComment(slot);
    events = ChartSlotEvents(slot);
    return true;
}

} // namespace

void RetainChart(int slot, int mode, std::int32_t record)
{
    // The image is a local copy, so the comment position and length filled in during writing stay
    // out of the slot.
    CalcChartImage image = SlotToImage(ChartSlot(slot));
    RetainChart(image, ChartSlotComment(slot), ChartSlotEvents(slot), mode, record);
}

bool LoadRetainedChart(int chartId, int slot)
{
    CalcChartImage image;
    std::string comment;
    EventList events;
    if (!LoadRetainedChart(chartId, image, comment, events))
        return false;
    // The slot is touched only after the whole read has succeeded, so the three parts change
    // together.
    SlotFromImage(image, ChartSlot(slot));
    ChartSlotComment(slot) = comment;
    ChartSlotEvents(slot) = events;
    return true;
}

void SaveRetainedCharts()
{
    // The counter is the upper bound of the ids to try; ids with neither a slot nor a readable
    // file are skipped.
    SaveRetainedCharts(ChartIdCounter, RetainedChartOfId);
}

void ClearRetainedChartsAndMarks()
{
    ClearRetainedCharts();
    for (int slot = 1; slot <= kUserChartSlots; ++slot)
        ChartSlot(slot).Retained = 0;
}

} // namespace zn
