// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// The two chart-list slots the report tests calculate their charts into;
// slots 1 and 2 are left to what the program itself fills at start-up.
namespace zn::test {

inline constexpr int kChartA = 3;
inline constexpr int kChartB = 4;

} // namespace zn::test
