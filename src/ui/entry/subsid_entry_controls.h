// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"
#include "ui/entry/chart_entry_form.h"

namespace zn {

class SubsidEntryModel;

// The derived-chart window's event frame, one grid: the description's
// caption, the events button, and the moment and place with their captions
// and buttons, in the order they are made.
std::span<const ControlCell> SubsidEventControls();

// A box of the event frame and the field of the model it holds.
struct SubsidEventField {
    const char* name;
    ChartEntryField field;
};
std::span<const SubsidEventField> SubsidEventFields();

// The buttons whose click is one step of the window's model, by object name.
struct SubsidButtonCommand {
    const char* name;
    void (SubsidEntryModel::*click)();
};
std::span<const SubsidButtonCommand> SubsidButtonCommands();

} // namespace zn
