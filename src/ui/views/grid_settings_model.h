// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>

#include "ui/common/control_table.h"

namespace zn {

// "Grid Settings": whether the aspect grid of a chart page writes the angle
// between two points in its cells, in degrees-minutes-seconds or decimal
// degrees, measured 0-180 or 0-360 degrees. Every change goes into the
// settings at once and the chart window is drawn again.

// Set when the dialog was closed with "&Exit"; the caller redraws, clears it
// and tells the other windows the display options changed.
extern bool GridSettingsSaved;

// The angle choices under "Show angles in aspect grid", in tab order.
inline constexpr ControlCell kGridSettingsCells[] = {
    {"lblAngleIn", ControlKind::Label, "Angle in:", 0, 0},
    {"optDMS", ControlKind::RadioButton, "DMS", 0, 1},
    {"optDecimal", ControlKind::RadioButton, "Decimal", 0, 2},
    {"lblAngleBase", ControlKind::Label, "Angle base:", 1, 0},
    {"optTo180", ControlKind::RadioButton, "to 180\u00b0", 1, 1},
    {"optTo360", ControlKind::RadioButton, "to 360\u00b0", 1, 2},
};

// Exit and Cancel at the right of the bottom row (column 0 takes the room).
inline constexpr ControlCell kGridSettingsButtonCells[] = {
    {"btnSave", ControlKind::Button, "&Exit", 0, 1},
    {"btnCancel", ControlKind::Button, "&Cancel", 0, 2},
};

class GridSettingsModel {
  public:
    // redraw: draws the chart window again with the settings as they stand.
    explicit GridSettingsModel(std::function<void()> redraw);

    bool chkShowAngles = false;
    bool optDMS = true;   // else optDecimal
    bool optTo180 = true; // else optTo360
    // The four options and their two labels follow the check box.
    bool OptionsEnabled = false;

    void Form_Load();
    void chkShowAngles_Click(bool on);
    void optDMS_Click(bool dms);
    void optTo180_Click(bool to180);
    void btnSave_Click();
    // The three values as they were at opening, and the window drawn with them.
    void btnCancel_Click();

  private:
    std::function<void()> redraw_;
    bool loading_ = false;
    bool savedShow_ = false, savedDMS_ = true, saved180_ = true;
};

} // namespace zn
