// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace zn {

// a OR b (joiner 0), a XOR b (1), a AND b (-1), bitwise on -1/0 truths; any
// other joiner gives false.
std::int16_t CombineTruth(std::int16_t a, std::int16_t b, std::int16_t joiner);

// The truth (-1 or 0) of conditions first..last (1-based; element 0 of each
// list unused) joined left to right by their joiners, AND and OR of equal
// rank, bracketed groups first. marks: n > 0 opens n brackets before the
// condition, -n closes n after it. The lists are working copies and are
// overwritten. Marks that leave no group start (unbalanced brackets), and
// bounds outside the lists, give false.
std::int16_t EvaluateConditionExpression(std::vector<std::int16_t>& truths,
                                         std::vector<std::int16_t>& marks,
                                         std::vector<std::int16_t>& joiners, int first, int last);

} // namespace zn
