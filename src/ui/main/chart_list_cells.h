// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// The text of one column of the main window's chart list: the column texts
// of ChartListColumnText, except that the comment column 17 is the comment
// the chart's saved file holds (empty when the chart was never saved or its
// file cannot be opened) and kinds outside 0..18 are the chart files' field
// texts of that kind.
std::string ChartListCellText(int kind, int slot);

// One text per column kind, left to right.
std::vector<std::string> ChartListRowCells(const std::vector<int>& kinds, int slot);

} // namespace zn
