// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/aspect_patterns.h"
#include "calc/aspects/point_selection.h"

namespace zn {

// How tight one occurrence is, over its measured aspects (every element and
// extra element whose AspectID is not 0). Orbs in degrees. OrbScore is the
// square root of the mean of sqrt(|orb| / allowed orb): 0 when every aspect
// is exact, 1 when every one is at its orb limit. With nothing measured all
// fields are 0; an aspect whose allowed orb is 0 counts as exact.
struct PatternOrbStats {
    std::int32_t NumAspects = 0;
    double MeanOrb = 0;
    double OrbScore = 0;
    double MaxOrb = 0;
    double MaxOrbRatio = 0;
};

// One occurrence: the point numbers in chain order (element k joins Points[k]
// to Points[k + 1]; in a closed figure the last element returns to Points[0]).
struct FoundAspectPattern {
    std::int16_t NumPoints = 0;
    std::vector<std::int16_t> Points;
    PatternOrbStats Stats;
};

// Occurrences of one definition merged for the report: per chain position
// the point of the first occurrence, then the points others put there.
struct PatternGroupSlot {
    std::int16_t NumAlternatives = 1;
    std::vector<std::int16_t> Points;
};
struct PatternGroup {
    std::int16_t NumPoints = 0;
    std::vector<PatternGroupSlot> Slots;
};

// One aspect line of a found pattern, Lower <= Upper.
struct PointPair {
    std::int16_t Lower = 0;
    std::int16_t Upper = 0;
};

// The cell's aspect is the element's; for aspects other than 0, 1 and 2 the
// direction must agree too: arc below 180 when P2Behind is false, 180 or more
// when it is true.
bool CellMatchesElement(const AspectCell& cell, const AspectPatternElement& element);

// Every occurrence of the definition among the matrix's points (findAll), or
// the first one. A chain never visits a point twice: only a closed figure's
// last element returns to its first point. The same points in the same
// cyclic order are one occurrence, kept as first found (from the lowest start
// point); the reverse order is another. A definition that
// AspectPatternDefProblem refuses finds nothing.
bool FindAspectPattern(const AspectPatternDef& def, const AspectMatrix& matrix, bool findAll,
                       std::int16_t& count, std::vector<FoundAspectPattern>& found);

// One step of the depth-first search: extends chain by every point that
// matches the next element (or records it when complete).
void ExtendPatternChain(int n, const AspectMatrix& matrix, std::vector<std::int16_t>& chain,
                        const AspectPatternDef& def, bool findAll, std::int16_t& count,
                        std::vector<FoundAspectPattern>& found);

PatternOrbStats ComputePatternOrbStats(const AspectMatrix& matrix, const AspectPatternDef& def,
                                       const std::vector<std::int16_t>& chain);

// Same point count and the same points in the same cyclic order.
bool IsSameFoundPattern(const FoundAspectPattern& a, const FoundAspectPattern& b);

// Merges occurrences of one definition. An occurrence that differs from a
// group in one position only, by a point conjunct with a point there, joins
// the group as an alternative at that position; with keepPointsApart it stays
// a group of its own, and only occurrences with the group's very points are
// absorbed. Groups of fewer than 3 points absorb nothing. groupCount is always
// set (0 for no occurrences).
void GroupAspectPatterns(std::int16_t count, const std::vector<FoundAspectPattern>& found,
                         const AspectMatrix& matrix, std::int16_t& groupCount,
                         std::vector<PatternGroup>& groups, bool keepPointsApart);

// Whether the group takes the occurrence: missCount is the number of group
// positions none of f's points fills; with one miss, position is that slot
// and point the point of f that no slot holds, which must be conjunct with a
// point of the slot.
bool PatternGroupCovers(const PatternGroup& group, const FoundAspectPattern& f,
                        const AspectMatrix& matrix, std::int16_t& missCount, std::int16_t& position,
                        std::int16_t& point);

// The aspect lines of every occurrence of AspectPatterns[patternIndex] in
// chart A, for drawing them highlighted. The points are those selected in the
// displayed points (or in searchSelection, while a search window previews a
// found chart), in chart A's coordinate column. Two different charts give
// no pairs. pairs is 1-based: pairs[0] is unused.
void FindPatternPoints(int chartA, int chartB, int patternIndex, std::int16_t& pairCount,
                       std::vector<PointPair>& pairs, bool includeDisabled,
                       const PointSelection* searchSelection = nullptr);

// Adds the pair (ordered low, high) unless pairs 1..pairCount hold it.
void AddPointPair(int a, int b, std::int16_t& pairCount, std::vector<PointPair>& pairs);

} // namespace zn
