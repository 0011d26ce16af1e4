// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>
#include <string>

#include "ui/common/control_table.h"

namespace zn {

class DynamicEntryModel;

// The grids of the dynamic entry window's location, period and dynamic type
// groups, each in its group's own grid.
std::span<const ControlCell> DynamicLocationControls();
std::span<const ControlCell> DynamicPeriodControls();
std::span<const ControlCell> DynamicTypeControls();

// The rows and columns of the window's other controls, in the order they
// are made. The charts column: its captions and lists.
std::span<const ControlCell> DynamicChartColumnControls();
// The dynamic type's precession and converse switches, in their row.
std::span<const ControlCell> DynamicSpecialControls();
// The selection column under the file grids, in the boxes
// DynamicSelectionBox names.
enum DynamicSelectionBox { kDynamicSelectionColumn, kDynamicUserPointsRow, kDynamicCommandRow };
std::span<const ControlCell> DynamicSelectionControls();

// The report's events, check boxes "CheckDyn<n>" in two columns of one
// grid. The two kinds of parallels (10 and 11) and the arrow that shows one
// or the other share a row of the second column, which the window lays out.
std::span<const ControlCell> DynamicEventControls();
constexpr int kDynamicParallelsRow = 2;
// The period's units, in their row under the period.
std::span<const ControlCell> DynamicPeriodUnitControls();
// The ephemeris group: the kinds of ephemeris with their list, one column;
// the options "chkEph0" to "chkEph6", another; and the modulus angle with
// its caption, in the group's grid.
std::span<const ControlCell> DynamicEphemerisTypeControls();
std::span<const ControlCell> DynamicEphemerisOptionControls();
std::span<const ControlCell> DynamicModulusControls();

// The boxes that hold decimals (or their degree forms): shown and read with
// the desktop's decimal mark.
bool IsDynamicNumberBox(const std::string& name);

// The buttons and lists whose click is one step of the window's model, by
// object name.
struct DynamicEntryCommand {
    const char* name;
    void (DynamicEntryModel::*click)();
};
std::span<const DynamicEntryCommand> DynamicButtonCommands();
std::span<const DynamicEntryCommand> DynamicListCommands();

} // namespace zn
