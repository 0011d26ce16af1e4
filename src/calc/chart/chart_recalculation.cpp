#include "calc/chart/chart_recalculation.h"

#include <functional>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/vb.h"
#include "core/settings/program_settings.h"

namespace zn {

namespace {

constexpr int kDraconic = 9;

// Recalculates the slot's chart in place after `change` altered its record,
// keeping the chart id and the saved and retained flags.
bool RecalculateWith(int slot, bool refuseDraconic, const std::function<void(ChartRecord&)>& change)
{
    CalcChartSlot& s = ChartSlot(slot);
    if (!HasOwnChartData(s.Chart.ChartClass, s.Chart.ChartType))
        return false;
    if (refuseDraconic && s.Chart.Zodiac == kDraconic)
        return false;
    const std::int16_t id = s.ChartId, saved = s.Saved, retained = s.Retained;
    ChartRecord record = s.Chart;
    change(record);
    const std::string comment = ChartSlotComment(slot);
    const EventList events = ChartSlotEvents(slot);
    CalcChartRecord(record, comment, events, s.SavedFile, s.RecordNumber, slot);
    CalcChartSlot& after = ChartSlot(slot);
    after.ChartId = id;
    after.Saved = saved;
    after.Retained = ToVbBool(retained != 0);
    return true;
}

} // namespace

bool ToggleChartCoords(int slot)
{
    return RecalculateWith(slot, true,
                           [](ChartRecord& r) { r.Coordinates = r.Coordinates == 1 ? 2 : 1; });
}

bool ToggleChartZodiac(int slot)
{
    return RecalculateWith(slot, true, [](ChartRecord& r) {
        if (r.Zodiac == 1) {
            r.Zodiac = static_cast<std::uint8_t>(ProgramSettings.SidAyanamsa);
            r.HouseSystem = static_cast<std::uint8_t>(ProgramSettings.HouseSystemSid);
        } else {
            r.Zodiac = 1;
            r.HouseSystem = static_cast<std::uint8_t>(ProgramSettings.HouseSystem);
        }
    });
}

bool ToggleChartNode(int slot)
{
    const bool trueNode = ProgramSettings.TrueNode;
    ProgramSettings.TrueNode = ChartSlot(slot).NodeType == 0;
    const bool done = RecalculateWith(slot, false, [](ChartRecord&) {});
    ProgramSettings.TrueNode = trueNode;
    return done;
}

} // namespace zn
