// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/main/chart_list_menu_commands.h"

namespace zn {

class ChartMenuCommands;
class MainMenuItems;
struct CurrentChartOffers;
struct SettingsCell;

// The menu commands that switch an option and show it in their items' marks
// and captions, or act on the charts without a window of their own: the
// report pairs and switches, the Firdaria variant, the display and dynamic
// switches, the background and preview choices, the teacher settings switch,
// Clear Images, Clear Print Queue and Restore Defaults, and the Help menu's
// pages, web pages and mails. By command key (CommandKey); `chart` and
// `window` must outlive the commands.
MenuCommandList MenuItemCommands(ChartMenuCommands& chart, MainMenuItems& window);

// The display switch items show the current display switches.
void ShowDisplaySwitchItems(MainMenuItems& window);
// The two dynamic report switches' items show theirs.
void ShowDynamicSwitchItems(MainMenuItems& window);
// The items that show a loaded setting: the switches above, Save Settings on
// Exit, the background's tiling and the preview's option.
void ShowSettingsInMenus(MainMenuItems& window);
// The teacher settings items as the switch settles against the folder;
// `flag` also shows or hides the teacher's own Create item.
void ShowTeacherSettingsItems(MainMenuItems& window, bool flag);

// A click on toolbar button `button`: its command, or the warning of a
// button that needs a chart while there is none (`tag` 1, MainMenu::ButtonTag).
void RunToolbarButton(MainMenuItems& window, int button, int tag);
// The chart commands the chart made current offers are on, the others off.
void ShowCurrentChartOffers(MainMenuItems& window, const CurrentChartOffers& offers);
// A click on a settings grid cell: its command, opening the preferences on
// the cell's tab.
void RunSettingsGridCell(MainMenuItems& window, const SettingsCell& cell);

} // namespace zn
