// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/condition_expression.h"

#include <algorithm>

namespace zn {

// Evaluates a bracketed row of truths by folding one group at a time into its first element until
// a single value is left. CombineTruth does each join bitwise, so -1 XOR -1 gives 0.
std::int16_t CombineTruth(std::int16_t a, std::int16_t b, std::int16_t joiner)
{
    switch (joiner) {
    case 0:
        return static_cast<std::int16_t>(a | b);
    case 1:
        return static_cast<std::int16_t>(a ^ b);
    case -1:
        return static_cast<std::int16_t>(a & b);
    default:
        return 0;
    }
}

std::int16_t EvaluateConditionExpression(std::vector<std::int16_t>& truths,
                                         std::vector<std::int16_t>& marks,
                                         std::vector<std::int16_t>& joiners, int first, int last)
{
    const int size = static_cast<int>(std::min({truths.size(), marks.size(), joiners.size()}));
    if (first < 1 || last < first || last >= size)
        return 0;
    for (;;) {
        if (first == last)
            return truths[first];
        int s = 0;
        for (int k = first + 1; k <= last; ++k) {
            // Finds the first two neighbours with no bracket opening at the second or closing
            // after the first, so that they can be joined now.
            if (marks[k] <= 0 && marks[k - 1] >= 0) {
                s = k;
                break;
            }
        }
        if (s == 0)
            return 0;
        const int g = s - 1;
        int e = s;
        for (int k = s; k <= last; ++k) {
            if (marks[k] != 0) {
                e = marks[k] < 0 ? k : k - 1;
                break;
            }
        }
        std::int16_t v = truths[g];
        for (int k = g + 1; k <= e; ++k)
            v = CombineTruth(v, truths[k], joiners[k]);
        if (g == first && e == last)
            return v;
        truths[g] = v;
        // Brackets left over stay with the result: in marks 1, 1, -2 the inner pair folds to 1 - 2
        // = -1, which closes the outer bracket. The result also keeps joiners[g], its link to the
        // condition on its left.
        marks[g] = static_cast<std::int16_t>(marks[g] + marks[e]);
        const int shift = e - g;
        for (int k = e + 1; k <= last; ++k) {
            truths[k - shift] = truths[k];
            joiners[k - shift] = joiners[k];
            marks[k - shift] = marks[k];
        }
        last -= shift;
    }
}

} // namespace zn
