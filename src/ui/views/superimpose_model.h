// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/common/control_table.h"

namespace zn {

struct ProgramSettingsData;

// Set when the superimposition changed on OK: the report windows draw again
// when they next activate.
extern bool ReportRedrawPending;

// "Chart Superimposition": how the charts of a multi-wheel page are laid on
// each other. Every change goes to the settings at once; there is no cancel.
struct SuperimposeEntry {
    std::string text;
    std::int16_t data = 0; // a point number, or 100 + a house for a cusp
};

struct SuperimposeModel {
    std::vector<SuperimposeEntry> entries; // both point lists hold the same
    int type = 0;
    int pointIndex = -1; // -1: no selection
    int point2Index = -1;
    bool showImposed = false;
    bool useRadix = false;
    // The point lists, labels, check boxes and options frame.
    bool OptionsEnabled() const { return type != 0; }
};

// The points in use by name, then "1st House Cusp" .. "12th House Cusp".
std::vector<SuperimposeEntry> SuperimposeEntries(const std::vector<std::string>& pointNames);
// Reads the settings (0 points become the Ascendant, 22) into the dialog.
SuperimposeModel LoadSuperimpose(ProgramSettingsData& settings,
                                 const std::vector<std::string>& pointNames);
// The dialog's changes, each as it happens.
void ChooseSuperimposeType(SuperimposeModel& model, ProgramSettingsData& settings, int type);
void ChooseSuperimposePoint(SuperimposeModel& model, ProgramSettingsData& settings, int list,
                            int index);
void SetSuperimposeChecks(SuperimposeModel& model, ProgramSettingsData& settings, bool showImposed,
                          bool useRadix);

// The window's controls in tab order: the three kinds of superimposition,
// then the two points, each under its label (whose access key leads to the
// list, made before it), and the two switches.
inline constexpr ControlCell kSuperimposeTypeCells[] = {
    {"", ControlKind::RadioButton, "&Zodiacal (Normal)", 0, 0},
    {"", ControlKind::RadioButton, "By &Sign of Selected Points", 1, 0},
    {"", ControlKind::RadioButton, "By Exact &Position of Selected Points", 2, 0},
};
inline constexpr ControlCell kSuperimposeOptionCells[] = {
    {.name = "cmbPoint", .kind = ControlKind::ComboBox, .row = 1},
    {.name = "Label1", .kind = ControlKind::Label, .text = "&Base Point", .buddy = "cmbPoint"},
    {.name = "cmbPoint2", .kind = ControlKind::ComboBox, .row = 3},
    {.name = "Label2",
     .kind = ControlKind::Label,
     .text = "Super&Imposition Point",
     .row = 2,
     .buddy = "cmbPoint2"},
    {"chkSuper", ControlKind::CheckBox, "&Display SuperImposed Positions", 4, 0},
    {"chkRadix", ControlKind::CheckBox, "Use &Radix Point in Subsidiary Charts", 5, 0},
};

} // namespace zn
