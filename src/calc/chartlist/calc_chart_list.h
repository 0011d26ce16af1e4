// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/records/chart_record.h"
#include "core/values/chart_points.h"

namespace zn {

// The calculated chart list: slots 1..114.
//   1..101   charts the user works with, handed out in rotation
//   102..108 temporary slots of calculations
//   109..114 reserved slots for chart lists with empty entries
constexpr int kChartSlots = 114;
constexpr int kUserChartSlots = 101;
constexpr int kFirstTempSlot = 102;
constexpr int kLastTempSlot = 108;

// Slot n (1..114); any other number throws std::out_of_range.
CalcChartSlot& ChartSlot(int slot);
// The chart's comment and life events of slot n.
std::string& ChartSlotComment(int slot);
EventList& ChartSlotEvents(int slot);

// Every chart calculated into a new slot takes the next id; the counter
// passing 32,767 throws VbError(Overflow).
extern std::int16_t ChartIdCounter;
std::int16_t NextChartId();
// The slot of the chart calculated last.
extern std::int16_t CurrentChartSlot;

// The slot bookkeeping (zero at start): the chart slot handed out last (0
// before the first), how many chart slots have been handed out (at most 101),
// and whether each temporary slot 102..108 is taken (index slot - 102).
extern std::int16_t LastChartSlot;
extern std::int16_t ChartSlotsInUse;
extern std::array<bool, kLastTempSlot - kFirstTempSlot + 1> TempSlotTaken;

// The next of slots 1..101 in rotation; once all 101 have been handed out the
// slot is cleared before it is returned.
int TakeChartSlot();

// A free temporary slot (102..108), marked used, contents not cleared. When
// all seven are held the result is 0: the caller gives up, and no slot in use
// is handed out twice.
int TakeTempChartSlot(const std::string& name);
// Frees a temporary slot (its chart id becomes 0) and sets the variable to -1;
// other numbers are left alone.
void ReleaseTempChartSlot(int& slot);
bool IsTempChartSlotHeld(int slot);

// Takes a temporary slot for the lifetime of the object.
class TempChartSlot {
  public:
    explicit TempChartSlot(const std::string& name) : number_(TakeTempChartSlot(name)) {}
    ~TempChartSlot() { ReleaseTempChartSlot(number_); }
    TempChartSlot(const TempChartSlot&) = delete;
    TempChartSlot& operator=(const TempChartSlot&) = delete;
    explicit operator bool() const { return number_ > 0; }
    int number() const { return number_; }
    CalcChartSlot& slot() const { return ChartSlot(number_); }

  private:
    int number_;
};

// Copies a whole slot; in the copy the retained flag becomes 0 and the point
// selection empty. Without keepComment the copy's comment and events are
// emptied; without keepSaved its saved file location and record number. A
// slot copied onto itself takes the same changes.
void CopyChartSlot(int from, int to, bool keepSaved, bool keepComment);

// Clears a slot to zero, with its comment and events.
void ClearChartSlot(int slot);

// Empties the whole list and its counters (program start, tests).
void ResetCalcChartList();

} // namespace zn
