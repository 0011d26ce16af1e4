// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The row of commands above the list of each results window, in the order
// they are made (their tab order). Only the preview box has an object name:
// the preview window clears the box of that name when it closes.
std::span<const ControlCell> FoundChartsCommands();
std::span<const ControlCell> ElectionalResultsCommands();

// The line below both results lists.
inline constexpr const char* kSearchResultsHint =
    "Use Ctrl or Shift + Mouse for multiple selections";

} // namespace zn
