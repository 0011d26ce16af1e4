// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zn {

// The narrowest natal orb window (applying plus separating orb of the other,
// non-luminary kind): aspect > 0 considers that record position only, aspect
// < 0 every enabled record, 0 none. An empty fileName uses CurrentAspectSet,
// otherwise the Aspects folder + fileName + ".asp" (its extra aspects are
// registered). 30 when nothing considered is narrower. A file that cannot be
// read also gives 30, so that a search stepping by this span never divides
// by zero or stalls.
double MinAspectOrbSpan(int aspect, const std::string& fileName);

// The largest of the four orbs of a column over every enabled record of
// CurrentAspectSet, the parallels included; 0 when none is enabled.
double MaxAspectOrb(int column);

// Fills AspectOrderTable from 24 two-character fields ("0102...24", or a
// blank before or after a single digit). Any field outside 1..24, a repeated
// number or a short text gives the order 1..24.
void ParseAspectOrder(const std::string& text);

// True when {a, b} are the two ends of one axis: (2, 3), (20, 21), (22, 39),
// (23, 40), (24, 41), (25, 42), (37, 43), (38, 44), (45, 46), in either order.
bool IsAxisPointPair(int a, int b);

// The arc in longitude from the slower of two points (by PointOrderTable) to
// the faster one, 0..360; with fold, arcs above 180 become 360 - arc. Points
// 1..50 of chart slots 1..114.
double OrderedPointArc(int chartA, int chartB, int pointI, int pointJ, bool fold);

// arr[i] = i for i = first..first+count-1; nothing when count <= 0.
void FillIndexArray(std::span<std::int16_t> arr, std::int16_t first, std::int16_t count);
void FillLongIndexArray(std::span<std::int32_t> arr, std::int32_t first, std::int32_t count);

} // namespace zn
