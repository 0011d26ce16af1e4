// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"
#include "ui/entry/chart_entry_form.h"

namespace zn {

class SubsidEntryModel;

// The derived-chart window's event frame, one grid: the description (a
// list the window makes editable) and its caption, the events button, and
// the moment and place with their captions and buttons, in the order they
// are made.
std::span<const ControlCell> SubsidEventControls();

// A box of the event frame and the field of the model it holds.
struct SubsidEventField {
    const char* name;
    ChartEntryField field;
};
std::span<const SubsidEventField> SubsidEventFields();

// The frames of options under the event frame, each holding one row of
// controls made in the order given (the harmonic frame's arrows follow its
// number box).
struct SubsidOptionFrameRow {
    const char* name;
    const char* caption;
    std::span<const ControlCell> controls;
};
std::span<const SubsidOptionFrameRow> SubsidOptionFrames();

// The combined chart's two titles with their captions, one grid.
std::span<const ControlCell> SubsidTitleControls();

// The base charts' column: the chart and method lists with their captions.
std::span<const ControlCell> SubsidBaseChartControls();
// The arc transform pairs with their caption, under the titles.
std::span<const ControlCell> SubsidPairControls();

// An option or switch of the window and the member of the model it shows, in
// the order the window sets them.
struct SubsidToggle {
    const char* name;
    bool SubsidEntryModel::*member;
};
std::span<const SubsidToggle> SubsidToggles();

// The buttons whose click is one step of the window's model, by object name.
struct SubsidButtonCommand {
    const char* name;
    void (SubsidEntryModel::*click)();
};
std::span<const SubsidButtonCommand> SubsidButtonCommands();

} // namespace zn
