// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/tables/dignity_files.h"

namespace zn {

// Where a longitude stands for the dignity look-ups, with the almuten type's
// degree offset o (0 or more): sign, opposite sign and decan are taken from
// the longitude less o; the degree number 1..360 from the longitude itself,
// except that with o = 1 the first degree of a sign counts as the last of
// the sign before.
struct DignityPosition {
    int sign = 1, opposite = 7, element = 1, degree = 1, decan = 1;
};
DignityPosition DignityPositionOf(double longitude, int degreeOffset);

// A chart is a day chart when (Sun - Ascendant) mod 360 is above 180;
// exactly 180 is night.
bool IsDayChart(const CalcChartSlot& chart);

// The holders of the nine dignity rows at a longitude (entries 1..9; 0 no
// holder): 1 ruler, 2 exaltation, 3 triplicity in sect, 4 out of sect,
// 5 participating, 6 term, 7 face, 8 detriment, 9 fall. The type's
// triplicity scheme must be 0..2 (AlmutenTypeFault).
using DignityHolderRow = std::array<int, 10>;
DignityHolderRow DignityHoldersAt(const DignityTables& tables, double longitude,
                                  const AlmutenType& type, bool dayChart);

// The holder of one reception row (1, 2, 3, 6 or 7) at a longitude.
int DignityHolderOfRow(const DignityTables& tables, double longitude, const AlmutenType& type,
                       bool dayChart, int row);

// The candidate points 1..50 of the tables (entry 0 unused): every point
// named by the rulers, exaltations and faces of the rulership record, the
// type's triplicity rulers and its term rulers; never the nodes 20 and 21.
std::array<bool, 51> DignityCandidates(const DignityTables& tables, const AlmutenType& type);

} // namespace zn
