// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// The row (from 1) of a chart in the user's chart list, which the entry
// windows' chart lists mirror; 0 when it is not listed.
int ChartListRowOfId(int chartId);

} // namespace zn
