// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/records/chart_record.h"

namespace zn {

// Texts of a calculated chart as the chart lists show it.

// The name every chart list shows for a chart: its title, and for a
// combined chart with a second name the two surnames ("Smith/Brown"), so a
// composite is named by both its charts and alike in every window.
std::string ChartListName(const ChartRecord& chart);
// The list-box text: short type name, a tab, the chart id and a blank, and
// the chart's list name; `plain` is the same with tabs turned to blanks.
void ChartListEntryText(int slot, std::string& text, std::string& plain);

// The text of one column of the chart lists by column kind, from the slot:
//  0 short type name   1 list name       2 date            3 time
//  4 zone              5 place           6 country         7 latitude
//  8 longitude         9 coordinates     10 zodiac         11 house system
//  12 rating           13 file name      14 folder         15 chart id
//  16 days to the next anniversary       17 comment        18 weekday name
// Column 17 is the comment kept with the slot and kinds outside 0..18 are
// empty: the main window's list reads both from the chart files instead.
// 18 names the weekday in the user's language.
std::string ChartListColumnText(int kind, int slot);

// The chart's title and subtitle (see ChartRecordTitle) and class name.
std::string ChartSlotTitle(int slot);
std::string ChartSlotSubtitle(int slot);
std::string SlotChartTypeName(int slot);

// An event or transit chart: class 17 when not a radix kind; a radix kind with
// event type 3, or with event type 0 and a name containing "event" or
// "transit" in any case.
bool IsEventChart(int slot);

// The interpretation kind of one chart (a == b) or a pair: 1 natal,
// 2 progressed, 3 return, 4 combined, 5 pre-natal, 6 two charts, 7 event or
// transits to a chart, 8 progressed to natal, 9 directed to natal. May swap a
// with b (and the companions with them) so that the event chart comes first
// and the natal chart second.
int ClassifyChartPair(int& a, int& b, int& companionA, int& companionB);

// The lunar phase octant 1..8 of the slot's chart.
int LunarPhaseOctantOfSlot(int slot);

} // namespace zn
