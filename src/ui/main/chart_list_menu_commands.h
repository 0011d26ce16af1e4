// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <string>

namespace zn {

class ChartMenuCommands;
class MainMenuHost;

// The menu commands that act on the chart list, the current chart and the
// program's files alone, needing nothing of the main window's widgets, by
// command key (CommandKey): the chart, report, interpretation, view and
// utilities items the main window registers with its own. `chart` and
// `list` must outlive the commands.
using MenuCommandList = std::map<std::string, std::function<void()>>;
MenuCommandList ChartListMenuCommands(ChartMenuCommands& chart, MainMenuHost& list);

// Recent page `index` of the View menu (1..8) for the current chart, and
// kept as the most recent; a page file since deleted is told and the page
// browser (`browsePages`) offered instead.
void OpenRecentPage(int index, ChartMenuCommands& chart, const std::function<void()>& browsePages);

// The page for the charts selected in the list, in list order (ids from
// element 1); nothing while none is selected.
void OpenPageForSelectedCharts(MainMenuHost& list, const std::string& pageFile);

} // namespace zn
