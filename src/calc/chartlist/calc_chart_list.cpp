// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chartlist/calc_chart_list.h"

#include <array>
#include <memory>
#include <stdexcept>

#include "core/basic/vb.h"
#include "platform/program_state.h"

namespace zn {

// Owns the table of chart slots with their comments and events, and the counters that hand slots
// out. The accessors check the number through Index and reach one heap table that is built on
// demand and then kept, so clearing a slot writes in place and references to it stay valid. User
// slots rotate without a release step, while temporary ones are taken and released through
// TempSlotTaken. Contents and bookkeeping are separate: clearing a slot does not free it.
std::int16_t ChartIdCounter = 0;
std::int16_t CurrentChartSlot = 0;
std::int16_t LastChartSlot = 0;
std::int16_t ChartSlotsInUse = 0;
std::array<bool, kLastTempSlot - kFirstTempSlot + 1> TempSlotTaken{};

namespace {

struct ListState {
    std::array<CalcChartSlot, kChartSlots + 1> slots{};
    std::array<std::string, kChartSlots + 1> comments{};
    std::array<EventList, kChartSlots + 1> events{};
};

// Made on first use, clear: 114 slots of some 14 KB each, so a reset before
// anything has touched the table (the program's start) leaves it as made.
ListState* g_listState = nullptr;

ListState& State()
{
    if (!g_listState)
        g_listState = new ListState();
    return *g_listState;
}

size_t Index(int slot)
{
    if (slot < 1 || slot > kChartSlots)
        throw std::out_of_range("chart slot " + std::to_string(slot));
    return static_cast<size_t>(slot);
}

} // namespace

CalcChartSlot& ChartSlot(int slot)
{
    return State().slots[Index(slot)];
}
std::string& ChartSlotComment(int slot)
{
    return State().comments[Index(slot)];
}
EventList& ChartSlotEvents(int slot)
{
    return State().events[Index(slot)];
}

std::int16_t NextChartId()
{
    // Tested before the increment, so the counter stays at its limit and a further call throws
    // again.
    if (ChartIdCounter == INT16_MAX)
        throw VbError(VbError::Overflow, "Overflow");
    return ++ChartIdCounter;
}

void ClearChartSlot(int slot)
{
    State().slots[Index(slot)] = CalcChartSlot{};
    State().comments[Index(slot)].clear();
    State().events[Index(slot)].Events.clear();
}

int TakeChartSlot()
{
    // From 0 the first slot is 1; after slot 101, 101 % 101 + 1 wraps to 1, whose old chart is
    // then cleared below.
    const int next = LastChartSlot % kUserChartSlots + 1;
    LastChartSlot = static_cast<std::int16_t>(next);
    if (ChartSlotsInUse < kUserChartSlots) {
        ++ChartSlotsInUse;
        return next;
    }
    ClearChartSlot(next);
    return next;
}

namespace {

bool& TempTaken(int slot)
{
    return TempSlotTaken[static_cast<size_t>(slot - kFirstTempSlot)];
}

} // namespace

int TakeTempChartSlot(const std::string& /*name*/)
{
    for (int slot = kFirstTempSlot; slot <= kLastTempSlot; ++slot) {
        if (!TempTaken(slot)) {
            TempTaken(slot) = true;
            return slot;
        }
    }
    return 0;
}

// Contents other than the chart id are left in place for the next taker to overwrite. The -1
// written back makes a second release through the same variable do nothing, and the 0 of a failed
// take is ignored by the range test.
void ReleaseTempChartSlot(int& slot)
{
    if (slot < kFirstTempSlot || slot > kLastTempSlot)
        return;
    State().slots[static_cast<size_t>(slot)].ChartId = 0;
    TempTaken(slot) = false;
    slot = -1;
}

bool IsTempChartSlotHeld(int slot)
{
    return slot >= kFirstTempSlot && slot <= kLastTempSlot && TempTaken(slot);
}

void CopyChartSlot(int from, int to, bool keepSaved, bool keepComment)
{
    ListState& state = State();
    CalcChartSlot& copy = state.slots[Index(to)];
    // The chart id and house slot come across unchanged, so a caller that needs the copy's own
    // must set them afterwards, as CalcRadixChart does with HouseSlot.
    if (from != to)
        copy = state.slots[Index(from)];
    copy.Retained = 0;
    copy.PointFile.clear();
    if (keepComment) {
        state.comments[Index(to)] = state.comments[Index(from)];
        state.events[Index(to)] = state.events[Index(from)];
    } else {
        state.comments[Index(to)].clear();
        state.events[Index(to)].Events.clear();
        copy.CommentLength = 0;
    }
    if (!keepSaved) {
        copy.SavedFile.clear();
        copy.RecordNumber = 0;
    }
}

void ResetCalcChartList()
{
    if (g_listState) {
        for (int slot = 1; slot <= kChartSlots; ++slot)
            ClearChartSlot(slot);
    } else {
        State();
    }
    TempSlotTaken = {};
    LastChartSlot = 0;
    ChartSlotsInUse = 0;
    ChartIdCounter = 0;
    CurrentChartSlot = 0;
    SetExtraPointCount(0);
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 0, CalcChartList, ResetCalcChartList);

} // namespace zn
