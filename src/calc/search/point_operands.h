// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "calc/search/search_context.h"

namespace zn {

// One entry of a resolved point operand: a chart point (PointNumber), a cusp
// (CuspNumber) or a bare position (both 0).
struct OperandEntry {
    double Longitude = 0;
    std::int16_t PointNumber = 0;
    std::int16_t CuspNumber = 0;
};

// The value a test hands back when it has none.
constexpr double kNoResultValue = 999;

// A point code and modifier resolved in a slot: 1 or more entries, none for
// a point whose degree has no almuten or a code that stands for nothing.
std::vector<OperandEntry> ResolvePointOperand(int slot, std::int16_t code, std::int32_t modifier,
                                              const SearchContext& context);

// The aspect test's applying and partile flags against the aspect mode.
bool AspectModeMatches(std::int32_t mode, bool applying, bool partile);

} // namespace zn
