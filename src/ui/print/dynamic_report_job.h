// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstddef>

#include "pages/print/dynamic_print.h"

namespace zn {

// The narrowest box a printed dynamic report's columns are laid out in when
// it prints without its window's own width: the report window's default
// width, in report units.
inline constexpr int kLeastDynamicReportBoxWidth = 780;

// Sorts the program's dynamic report as the sort setting names, as its
// window shows it (a report the sort cannot take keeps the run's order),
// and gives the print job of it for the request of `type`: the program's
// header and columns, in a box no narrower than the columns.
DynamicPrintJob SortedDynamicReportJob(std::size_t type);

} // namespace zn
