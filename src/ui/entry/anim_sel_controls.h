// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The animation chart selection's method frame, in the order its controls
// are made: the method list in the frame's column, and under it a row of
// the converse and precession switches and, at its right end, the arc
// multiplier with its caption.
enum AnimSelMethodBox { kAnimSelMethodColumn, kAnimSelOptionRow };
std::span<const ControlCell> AnimSelMethodControls();

} // namespace zn
