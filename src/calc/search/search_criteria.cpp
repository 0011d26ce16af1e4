// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/search_criteria.h"

#include <algorithm>

#include "platform/program_state.h"

namespace zn {

// Holds the shared search conditions and translates the compact numbers they use. Phase codes and
// editor list positions map to a phase and its division count, and two point codes pack into one
// number that unpacks correctly only with the same point count. Lookups by index check bounds, so
// callers can walk a list by its Count.
SearchCriteria TheSearchCriteria;
ElectionalSearchSpec TheElectionalSearchSpec;

void PhaseOfCode(std::int16_t code, std::int16_t& phase, std::int16_t& divisions)
{
    // The code's band tells the divisions: 14 is phase 4 of 4, 23 is phase 3 of 8.
    if (code < 11) {
        phase = code;
        divisions = 2;
    } else if (code < 21) {
        phase = static_cast<std::int16_t>(code - 10);
        divisions = 4;
    } else {
        phase = static_cast<std::int16_t>(code - 20);
        divisions = 8;
    }
}

void PhaseFromListIndex(std::int16_t position, std::int16_t& phase, std::int16_t& divisions,
                        std::int16_t& code)
{
    // Position 9 gives phase 3 of 8 and code 23, which PhaseOfCode reads back as the same phase.
    if (position > 6) {
        phase = static_cast<std::int16_t>(position - 6);
        divisions = 8;
        code = static_cast<std::int16_t>(phase + 20);
    } else if (position > 2) {
        phase = static_cast<std::int16_t>(position - 2);
        divisions = 4;
        code = static_cast<std::int16_t>(phase + 10);
    } else {
        phase = position;
        divisions = 2;
        code = position;
    }
}

namespace {

// A point code as one half of a pair (1..99), or -1 when it does not fit.
int PairHalf(std::int16_t code, std::int16_t pointCount)
{
    // Cusps are numbered on after the points: with 50 points in use, cusp code 103 becomes 53.
    const int half = code / 100 == 1 ? pointCount + code % 100 : code;
    return half >= 0 && half <= 99 ? half : -1;
}

std::int16_t PairHalfCode(int half, std::int16_t pointCount)
{
    return static_cast<std::int16_t>(half > pointCount ? 100 + (half - pointCount) : half);
}

} // namespace

bool PackPointPair(std::int16_t first, std::int16_t second, std::int16_t pointCount,
                   std::int16_t& pair)
{
    const int a = PairHalf(first, pointCount);
    const int b = PairHalf(second, pointCount);
    if (a < 0 || b < 0) {
        pair = 0;
        return false;
    }
    // Each half is at most 99, so the pair is at most 9999 and fits 16 bits.
    pair = static_cast<std::int16_t>(a * 100 + b);
    return true;
}

void UnpackPointPair(std::int16_t pair, std::int16_t pointCount, std::int16_t& first,
                     std::int16_t& second)
{
    first = PairHalfCode(pair / 100, pointCount);
    second = PairHalfCode(pair % 100, pointCount);
}

bool IsAngularQuantity(std::int32_t quantity)
{
    return quantity == 0 || quantity == 4 || quantity == 8;
}

const SearchCriterion* CriterionAt(const SearchCriteria& criteria, int index)
{
    // Count and the vector can disagree, so the smaller one bounds the index.
    const int count = std::min<int>(criteria.Count, static_cast<int>(criteria.Criteria.size()));
    if (index < 1 || index > count)
        return nullptr;
    return &criteria.Criteria[static_cast<size_t>(index - 1)];
}

bool SinglePatternCriterion(const SearchCriteria& criteria, std::int32_t& pattern)
{
    int patterns = 0;
    pattern = -1;
    for (int i = 1; i <= criteria.Count; ++i) {
        const SearchCriterion* c = CriterionAt(criteria, i);
        if (c != nullptr && c->Type == sctPattern && c->Negate == 0) {
            ++patterns;
            pattern = c->Point1;
        }
    }
    // With several patterns the loop leaves the last id behind, so it is cleared here.
    if (patterns != 1)
        pattern = -1;
    return patterns == 1;
}

void ResetSearchCriteria()
{
    TheSearchCriteria = SearchCriteria{};
    TheElectionalSearchSpec = ElectionalSearchSpec{};
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 40, SearchCriteria, ResetSearchCriteria);

} // namespace zn
