// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chartlist/chart_list_management.h"

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_text.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "core/basic/error_text.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/tables/rulers.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"
#include "platform/program_state.h"

namespace zn {

// Holds the chart list's counters and tables as shared state and finds the slot that belongs to a
// chart id. ChartSlotOfId does the lookup for ResolveChartRef, ResolveChartSlots and
// TakeNewChartSlot, and reads a chart back when no slot holds it. Such a read takes a slot, so
// slot numbers obtained earlier may no longer hold the same chart, whereas ids stay valid. The
// other functions examine one slot's record and cusps, or translate between list positions and
// chart windows.
std::int16_t ChartListCount = 0;
std::vector<std::int16_t> ChartListIds(1, 0);
bool ChartListFull = false;
std::int16_t ChartWindowCount = 0;
std::int16_t ChartWindowStart = 0;
std::array<AnimationEntry, 6> AnimationChartTable{};

int ChartSlotOfId(int chartId)
{
    for (int slot = 1; slot <= kUserChartSlots; ++slot)
        if (ChartSlot(slot).ChartId == chartId)
            return slot;
    const int slot = TakeChartSlot();
    LoadRetainedChart(chartId, slot);
    return slot;
}

int ResolveChartRef(int reference)
{
    // Example: -7 means slot 7 as it stands, while 7 means the chart with id 7, which may first
    // have to be loaded.
    return reference < 0 ? -reference : ChartSlotOfId(reference);
}

void ResolveChartSlots(const std::vector<std::int16_t>& ids, std::vector<int>& slots, int count,
                       bool& bad)
{
    bad = false;
    // Only ever grows, so entries beyond `count` survive. `ids` is indexed without a check and
    // must hold count + 1 elements.
    if (slots.size() < static_cast<size_t>(count) + 1)
        slots.resize(static_cast<size_t>(count) + 1, 0);
    for (int j = 1; j <= count; ++j) {
        const int id = ids[static_cast<size_t>(j)];
        if (id != 0) {
            if (id < 0 || id > ChartIdCounter) {
                bad = true;
                return;
            }
            slots[static_cast<size_t>(j)] = ChartSlotOfId(id);
        } else if (j <= 5 && AnimationChartTable[static_cast<size_t>(j)].fixedChart) {
            slots[static_cast<size_t>(j)] =
                ChartSlotOfId(AnimationChartTable[static_cast<size_t>(j)].chartId);
        } else if (j <= 5) {
            // Entries 1 to 5 give slots 114 down to 110, above the range ChartSlotOfId searches.
            slots[static_cast<size_t>(j)] = 115 - j;
        } else {
            // No animation entry beyond the fifth: an empty entry there is refused.
            bad = true;
            return;
        }
    }
}

void CopyChartPositions(int from, int to)
{
    // The target keeps its own record, id, latitudes and speeds.
    const CalcChartSlot& source = ChartSlot(from);
    CalcChartSlot& target = ChartSlot(to);
    for (int p = 1; p <= PointCount && p <= kMaxPoints; ++p)
        target.Longitude[static_cast<size_t>(p)] = source.Longitude[static_cast<size_t>(p)];
    for (int h = 1; h <= 12; ++h)
        target.Cusps[static_cast<size_t>(h)] = source.Cusps[static_cast<size_t>(h)];
}

bool HasOwnChartData(int chartClass, int chartType)
{
    return !(chartClass == ChartClassCombined &&
             (chartType == ChartTypeDerivedAsc || chartType == ChartTypeGroupDerivedAsc));
}

bool ChartNeedsSaving(int slot, bool saved)
{
    const ChartRecord& r = ChartSlot(slot).Chart;
    return HasOwnChartData(r.ChartClass, r.ChartType) && !saved;
}

bool IsPrecessionCorrected(int slot)
{
    return (ChartSlot(slot).Chart.OptionBits & OptionPrecessionCorrected) != 0;
}

bool IsConverseChart(int slot)
{
    return (ChartSlot(slot).Chart.OptionBits & OptionConverse) != 0;
}

int HouseOfLongitudeInChart(double longitude, int slot)
{
    const auto& cusps = ChartSlot(slot).Cusps;
    for (int i = 1; i <= 12; ++i) {
        const double c1 = cusps[static_cast<size_t>(i)];
        const double c2 = cusps[static_cast<size_t>(i == 12 ? 1 : i + 1)];
        // Equal cusps match neither this test nor the next, so a house of zero width is passed
        // over, and cusps that are all 0 lead to 13.
        if (c1 <= longitude && longitude < c2)
            return i;
        // The house that crosses 0 degrees has its start above its end. With cusps 350 and 20, 355
        // passes the second comparison and 5 the first.
        if (c1 > c2 && (longitude < c2 || longitude >= c1))
            return i;
    }
    return 13;
}

void HousesRuledBy(int slot, int point, std::vector<int>& houses, int& intercepted, int& count,
                   int table)
{
    count = 0;
    intercepted = 0;
    houses.assign(13, 0);
    // An unknown table leaves count 0 and thirteen zeros in `houses`, so callers can still index
    // 1..12.
    if (table < 1 || table >= static_cast<int>(SignRulers.size()))
        return;
    const auto& rulers = SignRulers[static_cast<size_t>(table)];
    const auto& cusps = ChartSlot(slot).Cusps;
    for (int i = 1; i <= 12; ++i) {
        const int sign = SignOfLongitude(cusps[static_cast<size_t>(i)]);
        if (rulers[static_cast<size_t>(sign)] == point)
            houses[static_cast<size_t>(++count)] = i;
        const int next = SignOfLongitude(cusps[static_cast<size_t>(i == 12 ? 1 : i + 1)]);
        // Counts signs from this cusp to the next, around the circle. From sign 12 to sign 2 it is
        // (2 - 12 + 12) % 12 = 2, so sign 1 lies wholly inside the house; 0 or 1 means no sign is
        // enclosed.
        if ((next - sign + 12) % 12 >= 2) {
            const int after = sign % 12 + 1;
            if (rulers[static_cast<size_t>(after)] == point)
                intercepted = i;
        }
    }
}

int NextImageWindow()
{
    // Runs from 0 to 1 at the first call and from 15 back to 1.
    ChartWindowStart = static_cast<std::int16_t>(ChartWindowStart % 15 + 1);
    ++ChartWindowCount;
    return ChartWindowStart;
}

int ImageWindowOfListPos(int position)
{
    if (ChartWindowCount <= 15)
        return position;
    // The oldest window is listed first. After 17 windows the last one is 2, so position 1 is
    // window 3 and position 15 is window 2.
    return (position + ChartWindowStart - 1) % 15 + 1;
}

int ListPosOfImageWindow(int window)
{
    if (ChartWindowCount <= 15)
        return window;
    // Inverse of ImageWindowOfListPos; the 14 keeps the dividend from going negative. With the
    // last window 2, window 3 gives 15 % 15 + 1 = 1.
    return (window - ChartWindowStart + 14) % 15 + 1;
}

void ResetChartListManagement()
{
    ChartListCount = 0;
    ChartListIds.assign(1, 0);
    ChartListFull = false;
    ChartWindowCount = 0;
    ChartWindowStart = 0;
    AnimationChartTable = {};
}

int TakeNewChartSlot(int& baseSlot)
{
    // Checked before anything is taken, so on failure baseSlot and the id counter are unchanged.
    if (ChartIdCounter == INT16_MAX) {
        ShowMessage(RuntimeErrorDescription(VbError::Overflow), msg::Critical, "Zenthra");
        return 0;
    }
    // Remembered before TakeChartSlot, which may hand out this very slot; afterwards the id could
    // no longer be read from it.
    const int baseId = baseSlot > 0 ? ChartSlot(baseSlot).ChartId : 0;
    NextChartId();
    const int slot = TakeChartSlot();
    if (slot == baseSlot)
        baseSlot = ChartSlotOfId(baseId);
    return slot;
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 1, ChartListManagement, ResetChartListManagement);

} // namespace zn
