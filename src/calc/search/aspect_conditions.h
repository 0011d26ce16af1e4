// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/search/point_operands.h"
#include "calc/search/search_criteria.h"

namespace zn {

// The aspect, pattern, dignity and shape tests of one criterion against the
// chart in slot, before its negation. The aspect tests give the orb of the
// aspect found as value when both operands are single entries, and set
// negationApplied when they have applied the criterion's negation
// themselves. Throw (ending the chart as not matching) on a missing radix
// chart, a pattern without definition or no free temporary slot.
bool AspectBetweenPointsMatches(int slot, int radixSlot, const SearchCriterion& c,
                                const SearchContext& context, double& value, bool& negationApplied);
bool AspectToDegreeMatches(int slot, const SearchCriterion& c, const SearchContext& context,
                           double& value, bool& negationApplied);
bool AspectPatternMatches(int slot, const SearchCriterion& c);
bool DignityMatches(int slot, const SearchCriterion& c, const SearchContext& context);
bool ShapeMatches(int slot, const SearchCriterion& c, const SearchContext& context);

// Soft aspects 1, 3, 5; hard 2, 4, 6, 7.
bool IsSoftAspect(int n);
bool IsHardAspect(int n);

// The dignity tables are read again for another rulership set (and after a reset).
void ForgetSearchDignityTables();

} // namespace zn
