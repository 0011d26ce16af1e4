// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/common/chart_list_form.h"

class QTreeWidget;

namespace zn {

// Copies row `row` (0-based) of a chart list view into another list view at
// the same row, `columnCount` columns, unselected (the chart selection window
// copies the main list this way, with the main list's column count).
void CopyListViewRow(const QTreeWidget& source, QTreeWidget& destination, int columnCount, int row);

} // namespace zn
