// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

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

} // namespace zn
