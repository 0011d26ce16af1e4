// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "data/places/atlas_interface.h"

namespace zn {

class ChartMenuCommands;
class MainMenuHost;

// What the main menu's chart and interpretation commands work out before a
// window opens: the charts selected in the list, the interpretation window's
// chart and point, the atlas folders.

// The chart ids of the list's selected rows, in list order, at most `limit`.
std::vector<int> SelectedChartIds(MainMenuHost& host,
                                  std::size_t limit = std::numeric_limits<std::size_t>::max());
// The same as a page's chart list: element 0 unused, the ids from element 1.
std::vector<std::int16_t> SelectedPageCharts(MainMenuHost& host);

// The slots of the two selected charts of the synastry report; false unless
// two are selected.
bool SelectedSynastrySlots(MainMenuHost& host, int& first, int& second);

// What the menus offer for the chart made current: saving, editing and its
// comment for a chart of its own data, its events for a radix chart.
struct CurrentChartOffers {
    bool ownData = false;
    bool events = false;
};
// Makes the chart of the id the current chart and turns the chart commands
// on.
CurrentChartOffers MakeChartCurrent(int chartId);

// The Interpretations window's choice for its command: the current chart's
// first point (the current chart as the current row has it), or the general
// texts when there is no chart.
void SelectInterpsOfCurrentChart(ChartMenuCommands& commands);

// The selected charts join the birthday reminders, in list order; the last
// becomes the current chart.
void AddSelectedChartsToBirthdays(MainMenuHost& host);

// The interpretation files of a type (1..kInterpTypeCount) in the file
// manager.
void OpenInterpFilesOfType(int type);

// "Birthday reminders": what the settings folder's reminders file holds.
void ShowBirthdayReminders();

// The atlas folders as the program's settings and installation give them.
AtlasPaths ProgramAtlasPaths();

} // namespace zn
