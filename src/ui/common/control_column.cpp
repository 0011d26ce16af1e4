// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/control_column.h"

#include <QBoxLayout>

namespace zn {

// Calls PlaceInGrids with no grids, so every control is made but none is laid out, then adds them
// to the column in order.
PlacedControls PlaceInColumn(QWidget* parent, QBoxLayout& column,
                             std::span<const ControlCell> cells)
{
    PlacedControls placed = ControlBuilder(parent).PlaceInGrids(cells, {});
    for (QWidget* control : placed.All())
        column.addWidget(control);
    return placed;
}

} // namespace zn
