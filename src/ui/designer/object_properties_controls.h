// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// The object properties window's controls under its list, in the order they
// are made: the chosen property's caption in the window's column, the box
// that edits it with its file button in a row, and Save and Cancel at the
// right of the row at the foot. The buttons leave Enter to the box.
enum ObjectPropertiesBox { kPropertiesColumn, kPropertiesEditRow, kPropertiesButtonRow };
std::span<const ControlCell> ObjectPropertiesControls();

} // namespace zn
