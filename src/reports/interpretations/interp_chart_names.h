// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// 2 when the chart in the slot is female (its event type), else 1.
int ChartSex(int slot);

// Sets the names put into interpretation texts for "%1" and "%2" and the
// gender flags of the bracket choices from chart slots (slot2 0: none). A
// name is the first word of the chart's name (its second name when it has
// none); when two different charts share the first word but not the full
// name, both full names are used.
void SetInterpChartNames(int slot1, int slot2);

// The place (1..n) of a point in the slot's list of calculated points, n the
// points of the slot's coordinate system (PointCount); an extra ring point
// (number above 100) is n + number - 100. False, position 1, for a point
// outside those or a slot below 1.
bool FindPointSlot(int slot, int point, int& position);

// The n-th point (n from 1) shown for the slot's coordinate system, walking
// display positions 1..50 in planet order; point 1 when there are fewer than
// n or n is below 1.
int NthDisplayedPoint(int slot, int n);

// True when the point is shown for the slot's coordinate system (the
// displayed points, column 1 geocentric, 2 heliocentric) and the chart has a
// position for it: a point the calculation could not give (its ephemeris
// file missing: a negative longitude) is left out, as the wheel leaves it.
bool PointShownInSlot(int slot, int point);

} // namespace zn
