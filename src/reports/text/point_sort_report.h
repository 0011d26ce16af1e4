// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/settings/report_settings.h"

namespace zn {

// The chart point sort: the selected points of chart A (and of chart B in
// synastry) in ascending order of their longitude modulo RepModulus, down
// the left half of the page, then down the right half. With a modulus that
// divides 180 the first point of each opposite pair whose partner is
// selected too is left out (it would stand on the same dial place).
void BuildChartPointSortReport(const ReportSettings& settings);

} // namespace zn
