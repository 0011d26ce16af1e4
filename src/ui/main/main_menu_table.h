// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// The main window's command vocabulary as data: the menu tree, item by item,
// and the 53 toolbar buttons. The window builds its menus and its toolbar
// from these tables, and the commands are found by the item's control name
// (and index, for the items of a control array) in one handler registry, so
// that menu item and toolbar button run the same handler.

enum class MenuEntryKind {
    Cmd, // an item with a click handler
    Sub, // a submenu (its items name it in `within`)
    Sep, // a separator line
};

// Starting states; none: shown, enabled, unchecked.
constexpr int kHidden = 1;
constexpr int kDisabled = 2;
constexpr int kChecked = 4;

struct MenuEntry {
    const char* menu;    // top-level menu control name
    const char* within;  // the submenu holding the item; "" directly in `menu`
    const char* control; // control name; items of a control array share it
    int index;           // element of a control array; 0 for a plain item
    const char* caption; // "&" marks the access key, "&&" shows one "&"
    const char* key;     // shortcut key as Qt names it ("Ctrl+Ins"), "" none
    MenuEntryKind kind;
    int start; // kHidden | kDisabled | kChecked
};

struct TopMenu {
    const char* control;
    const char* caption;
};

// Top-level menus in menu-bar order, the two popup menus first (never shown
// in the menu bar), then the entries of all menus in order.
const std::vector<TopMenu>& TopMenus();
const std::vector<MenuEntry>& MenuEntries();
// The entry of a command, nullptr when there is none.
const MenuEntry* FindMenuEntry(const std::string& control, int index = 0);

// The toolbar's buttons 1..53: description (the toolbar editor's name), tool
// tip, the command it runs (a menu item's control and index, or a command
// that has no menu item) and whether it needs a calculated chart.
struct ToolbarButton {
    int number;
    const char* description;
    const char* tip;
    const char* control;
    int index;
    bool needsChart;
};
constexpr int kToolbarButtonCount = 53;
const std::vector<ToolbarButton>& ToolbarButtons();
// Button 1..53; nullptr outside.
const ToolbarButton* FindToolbarButton(int number);

// The name under which a handler is registered: the control name, with
// "_" + index for an element of a control array other than 0.
std::string CommandKey(const std::string& control, int index);

// A caption without its access-key marks and trailing dots, as messages
// name a command ("&Return && Ingress..." -> "Return & Ingress").
std::string PlainCaption(const std::string& caption);

// Items that carry a check mark.
bool IsCheckItem(const MenuEntry& entry);

// The Chart menu items a right click on the list hides: those that do not act
// on the selected charts.
const std::vector<std::string>& PopupHiddenChartItems();

// The derived-chart commands of the Chart menu, each with the chart class
// of the group its window is prepared for.
struct DerivedChartCommand {
    const char* command;
    int group;
};
const std::vector<DerivedChartCommand>& DerivedChartCommands();

// A command of the View menu and the entry of the view page table
// ("ViewMenu" 0..9) whose page it shows.
struct ViewMenuPage {
    const char* command;
    int entry;
};
// The standard view pages for the current chart: uni-wheel, wheel and grid,
// grid.
const std::vector<ViewMenuPage>& CurrentChartViewPages();
// The pages of several charts: dual wheels, bi- to quinqui-wheel and the
// synastry grid, for the selected charts.
const std::vector<ViewMenuPage>& SelectedChartsViewPages();

namespace main_window_parts {

// The five display switches of Chart Options: control name and switch number.
struct DisplaySwitchItem {
    const char* control;
    int param;
};
constexpr DisplaySwitchItem kDisplaySwitchItems[] = {{"PutPropOn", 1},
                                                     {"PutHExpandOn", 2},
                                                     {"AspLines", 3},
                                                     {"AspGlyphs", 4},
                                                     {"mnuNodalOpposition", 5}};

} // namespace main_window_parts

} // namespace zn
