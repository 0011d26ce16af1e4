// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pages/render/wheel_hit.h"

class QMenu;

namespace zn {

// What the "Chart &Options" menu does in its window.
struct ChartOptionsMenuHooks {
    // Draws the window again (display switches, superimposition).
    std::function<void()> redraw;
    // After the grid settings changed: the window's own redraw with the page
    // read again (redraw when unset).
    std::function<void()> gridRedraw;
    // "Properties of ...": the properties window of drawn object n.
    std::function<void(int object)> editProperties;
    // The chart menu of a dial of several charts, with what choosing item i
    // (0-based) does; empty: no chart menu in this menu.
    std::vector<ChartMenuItem> chartMenu;
    std::function<void(size_t item)> chooseChart;
    // Tests answer the filled menu through it instead of its popping up.
    std::function<void(QMenu&)> shown;
};
// The commands of the "Chart &Options" family that choose files, designs,
// colours and fonts, run by their control names ("SelectPoints",
// "Aspects_2", "ColorsScheme", ...); the main window installs
// the runner, which answers false for a name it does not know. Each command
// redraws the chart windows itself.
extern std::function<bool(const std::string& control)> RunChartOptionsCommand;

// One item of the "Chart &Options" menu that the main window's command
// runner carries out: the submenu it sits in ("" the menu itself, a submenu
// made where its first item stands), its caption and the control name the
// runner knows it by. A row without caption and control is a separator.
struct ChartOptionsRow {
    std::string submenu;
    std::string caption;
    std::string control;
};

// The point, aspect set, file and wheel and dial style items, in menu order.
const std::vector<ChartOptionsRow>& ChartOptionsFileRows();
// The colour scheme and font items, each after a separator.
const std::vector<ChartOptionsRow>& ChartOptionsLookRows();

// The display switches of the "D&isplay Options" submenu: the caption of
// each (its checked state comes from the display options) and the switch
// number the display options know it by.
struct DisplaySwitchRow {
    const char* caption;
    int param;
};
inline constexpr DisplaySwitchRow kDisplaySwitchRows[] = {{"&Proportional Houses Off", 1},
                                                          {"House &Expansion Off", 2},
                                                          {"&Aspect Lines Off", 3},
                                                          {"Aspect &Glyphs Off", 4},
                                                          {"&Nodal Opposition Off", 5}};

// One item of the "Chart &Options" menu with what choosing it does: the
// submenu it sits in ("" the menu itself, a submenu made where its first
// item stands), its caption ("" a separator), its object name ("" none)
// and whether it shows a check. An item shown greyed has no `run`.
struct ChartOptionsMenuEntry {
    std::string submenu;
    std::string caption;
    std::string objectName;
    bool checkable = false;
    bool checked = false;
    std::function<void()> run;
    bool enabled = true;
};
// The windows the menu opens, made by the window it pops up over: the
// superimposition and aspect highlighting windows, and the grid settings
// window told what redraws the page while it is open.
struct ChartOptionsDialogs {
    std::function<void()> superimpose;
    std::function<void()> aspectHighlighting;
    std::function<void(const std::function<void()>& redraw)> gridSettings;
};
// The menu for a right click at (x, y) (picture pixels) of `window`, in
// order: "Properties of " + the class name of the page object under the
// mouse, the chart menu, the point, aspect set, file and design choices,
// the display options, colours and fonts, and "&Grid Settings" over a
// "Half Grid". `className` is that class name ("" none).
std::vector<ChartOptionsMenuEntry> ChartOptionsMenuEntries(int window, double x, double y,
                                                           const ChartOptionsMenuHooks& hooks,
                                                           const ChartOptionsDialogs& dialogs,
                                                           std::string& className);

} // namespace zn
