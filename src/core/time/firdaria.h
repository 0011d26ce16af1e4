// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// Firdaria (time-lord) periods. Variant 0 the Al Biruni/Schoener order,
// variant 1 the nodal variation (the nodes follow Mars by night).
std::string FirdariaTitle(int variant);

struct FirdariaPeriod {
    int ruler = 0;    // point number of the main period's ruler
    int subRuler = 0; // point number of the sub-period's ruler
    double start = 0; // base + days (a year is 365.24219907 days)
};

// The first `count` sub-periods from `base` on (entry k is element k - 1).
// A planet's main period gives seven sub-periods of a seventh of its length
// each; a node's period has no sub-periods and gives one entry; a full 75-year
// cycle gives 51 entries. Variants other than 0 and 1 give an empty list.
std::vector<FirdariaPeriod> CalcFirdariaPeriods(int variant, bool dayBirth, int count, double base);

} // namespace zn
