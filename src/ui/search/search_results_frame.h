// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

class QLabel;
class QTreeWidget;
class QWidget;

namespace zn {

class PlacedControls;

// What both results windows show, top to bottom: the row of commands, the
// status line, the criteria line, the list (its keys reach the window's
// event filter) and the hint. Returns the commands in the table's order.
PlacedControls BuildSearchResultsFrame(QWidget& window, std::span<const ControlCell> commands,
                                       QLabel*& info, QLabel*& criteria, QTreeWidget*& list,
                                       QLabel*& hint);

// Selects every row in one repaint and gives the list the focus (Ctrl+A).
void SelectAllResults(QTreeWidget& list);

} // namespace zn
