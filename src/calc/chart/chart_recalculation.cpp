// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/chart_recalculation.h"

#include <functional>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/vb.h"
#include "core/records/chart_codes.h"

namespace zn {

namespace {

constexpr int kDraconic = 9;

// Recalculates the slot's chart in place after `change` altered its record,
// keeping the chart id and the saved and retained flags.
bool RecalculateWith(int slot, bool refuseDraconic, const std::function<void(ChartRecord&)>& change,
                     const CalcSettings& options, const ChartRecordCalculation& calculate)
{
    CalcChartSlot& s = ChartSlot(slot);
    if (!HasOwnChartData(s.Chart.ChartClass, s.Chart.ChartType))
        return false;
    if (refuseDraconic && s.Chart.Zodiac == kDraconic)
        return false;
    // These are read before the calculation writes into the same slot, and are put back at the
    // end.
    const std::int16_t id = s.ChartId, saved = s.Saved, retained = s.Retained;
    // The change is made on a copy, so the slot keeps its old record until a calculation writes to
    // it.
    ChartRecord record = s.Chart;
    change(record);
    const std::string comment = ChartSlotComment(slot);
    const EventList events = ChartSlotEvents(slot);
    if (calculate)
        calculate(record, comment, events, s.SavedFile, s.RecordNumber, slot, options);
    else if (IsRadixChartKind(record.ChartClass, record.ChartType)) {
        CombinedComponentFlag = 0;
        CalcRadixChart(record, comment, events, s.SavedFile, s.RecordNumber, slot, options);
    }
    CalcChartSlot& after = ChartSlot(slot);
    after.ChartId = id;
    after.Saved = saved;
    // Any non-zero retained value comes back as ToVbBool's true, while id and saved return as
    // read.
    after.Retained = ToVbBool(retained != 0);
    return true;
}

} // namespace

bool ToggleChartCoords(int slot, const CalcSettings& options,
                       const ChartRecordCalculation& calculate)
{
    return RecalculateWith(
        slot, true, [](ChartRecord& r) { r.Coordinates = r.Coordinates == 1 ? 2 : 1; }, options,
        calculate);
}

bool ToggleChartZodiac(int slot, const CalcSettings& options,
                       const ChartRecordCalculation& calculate)
{
    return RecalculateWith(
        slot, true,
        [&options](ChartRecord& r) {
            // Every code other than 1 goes back to 1, so the chart's own sidereal code is not
            // remembered: from code 5 two toggles lead to 1 and then to the code set in the
            // options. The house system is replaced along with it each time.
            if (r.Zodiac == 1) {
                r.Zodiac = static_cast<std::uint8_t>(options.sidAyanamsa);
                r.HouseSystem = static_cast<std::uint8_t>(options.houseSystemSid);
            } else {
                r.Zodiac = 1;
                r.HouseSystem = static_cast<std::uint8_t>(options.houseSystem);
            }
        },
        options, calculate);
}

bool ToggleChartNode(int slot, const CalcSettings& options, const ChartRecordCalculation& calculate)
{
    // The other node type for this one recalculation; the setting stays.
    CalcSettings other = options;
    // NodeType 0 is the mean node and anything else the true node. The switch goes by the node
    // type stored in the slot, not by the option.
    other.trueNode = ChartSlot(slot).NodeType == 0;
    // The record stays as it is, since only the options differ; draconic charts are let through
    // here.
    return RecalculateWith(
        slot, false, [](ChartRecord&) {}, other, calculate);
}

} // namespace zn
