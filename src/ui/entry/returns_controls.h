// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The advanced return window's controls made from tables, in the order they
// are made, none of them named. Which returns: the three choices and the
// caption of their number, in the group's column.
std::span<const ControlCell> ReturnWhichControls();
enum ReturnWhichCell { kReturnCurrent, kReturnNext, kReturnNearest };
// What the return is to: the natal position or a position typed or chosen,
// in the first column of its grid, with the harmonic's caption under them.
std::span<const ControlCell> ReturnTargetControls();
enum ReturnTargetCell { kReturnToNatal, kReturnToPosition, kReturnPositions };

} // namespace zn
