// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/calc_settings.h"

namespace zn {

// The user's chart list: the charts the main window lists, by chart id, in
// list order, and the bookkeeping of the chart page window's fifteen chart
// windows. Chart slots are a cache: a chart whose slot was handed to another
// chart is read back from its own retained-chart file when it is needed.

extern std::int16_t ChartListCount;
// Chart id of list positions 1..ChartListCount; element 0 is the empty entry.
// Grown as needed, never shrunk.
extern std::vector<std::int16_t> ChartListIds;
// Set when a chart was refused because the list is full; the chart database
// clears it before it opens several charts.
extern bool ChartListFull;
// Chart windows taken so far (may exceed 15) and the one handed out last
// (1..15; 0 before the first).
extern std::int16_t ChartWindowCount;
extern std::int16_t ChartWindowStart;

// The list holds at most this many charts while user-defined points are
// displayed (PointCount above 50).
constexpr int kMaxListedChartsWithExtraPoints = 100;

// The five entries of the animation window's chart table. An entry with a
// fixed chart shows that chart of the list; the others are calculated into
// the reserved slots 115 - j (114 down to 110).
struct AnimationEntry {
    bool inUse = false;
    bool fixedChart = false;
    std::int16_t chartId = 0;
};
extern std::array<AnimationEntry, 6> AnimationChartTable; // entries 1..5

// The slot (1..101) holding the chart; the lowest when several do. A chart in
// no slot is read back from its retained file into a slot taken for it.
int ChartSlotOfId(int chartId);

// A slot for a new chart derived from baseSlot: the next chart id and a slot
// of the list (TakeChartSlot). When the rotation hands out the base chart's
// own slot, baseSlot is pointed at the base chart's id again. 0, after the
// overflow message, when the chart ids are spent.
int TakeNewChartSlot(int& baseSlot);
// A negative reference is a slot number (its absolute value); zero or more a
// chart id.
int ResolveChartRef(int reference);
// slots[j] for ids[j], j = 1..count (element 0 unused). An id above the
// highest issued or below zero sets bad and stops, leaving the remaining
// slots untouched. An empty entry j (id 0) takes animation entry j.
void ResolveChartSlots(const std::vector<std::int16_t>& ids, std::vector<int>& slots, int count,
                       bool& bad);

// Longitudes of points 1..PointCount and the twelve cusps.
void CopyChartPositions(int from, int to);

// Composites (class 5 types 3 and 14) have no moment or place of their own.
bool HasOwnChartData(int chartClass, int chartType);
bool ChartNeedsSaving(int slot, bool saved);
bool IsPrecessionCorrected(int slot);
bool IsConverseChart(int slot);

// The house 1..12 of a longitude among the slot's cusps; a cusp belongs to
// the house it begins; 13 when no house matches (cusps not set).
int HouseOfLongitudeInChart(double longitude, int slot);

// The houses whose cusp sign the point rules in rulership system `table`
// (1..RulershipSystemCount), in house order; `intercepted` is the last house
// in which a sign intercepted after the cusp's sign is ruled by the point (0
// when none). Only the one sign after the cusp's sign is examined.
void HousesRuledBy(int slot, int point, std::vector<int>& houses, int& intercepted, int& count,
                   int table);

// Chart windows 1..15 in rotation, and the mapping between windows and the
// positions of the chart page window's list once more than 15 were taken.
int NextImageWindow();
int ImageWindowOfListPos(int position);
int ListPosOfImageWindow(int window);

// Every counter and table of this file back to its start value (tests).
void ResetChartListManagement();

} // namespace zn
