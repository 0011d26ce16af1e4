// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The rows and columns the zone table editor lays its controls in, by the
// index its tables give as a cell's grid: a caption above each box (the
// first four with the boxes close under them), the zone box with its
// picker button, the entry frame's column and the bottom row.
enum ZoneEditBox {
    zebName,
    zebNextTable,
    zebDate,
    zebTime,
    zebZone,
    zebZoneRow,
    zebEntry,
    zebBottom,
    zebBoxCount,
};

// The editor's controls before its list of entries: the table's name and
// next table with the verification switch (the window lays it out), and
// the captions of the entry's boxes.
std::span<const ControlCell> ZoneEditHeadControls();
// Those after the list, in their keyboard order: the entry's date, time
// and zone with the zone picker, the entry's buttons, Save and Cancel.
std::span<const ControlCell> ZoneEditEntryControls();
// The zone picker's place in ZoneEditEntryControls (it has no object name:
// its text, "...", says nothing, and a name would be spoken instead).
inline constexpr int kZoneEditPickerIndex = 3;

} // namespace zn
