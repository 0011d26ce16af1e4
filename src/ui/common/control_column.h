// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_builder.h"

class QBoxLayout;

namespace zn {

// Makes the controls of a table under `parent` and puts them down (or
// across) the box layout in the table's order; their cells are not read.
PlacedControls PlaceInColumn(QWidget* parent, QBoxLayout& column,
                             std::span<const ControlCell> cells);

} // namespace zn
