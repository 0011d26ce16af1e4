// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/aspects/pattern_finding.h"

#include <algorithm>
#include <cmath>

#include "calc/chartlist/calc_chart_list.h"

namespace zn {

namespace {

// Searches an aspect matrix for figures defined as chains of aspects, then groups them or lists
// their point pairs. FindAspectPattern starts a chain at each point, ExtendPatternChain lengthens
// it by backtracking, and a complete chain that also has the extra aspects is recorded with its
// orb statistics; repeated finds are removed at the end. GroupAspectPatterns merges figures that
// differ in at most one point, and FindPatternPoints runs the search on one chart and reduces the
// figures to distinct pairs. During the search count and found must stay in step.
bool ExtrasPass(const AspectMatrix& matrix, const AspectPatternDef& def,
                const std::vector<std::int16_t>& chain)
{
    // P1 and P2 are positions in the chain, counted from 0, not point numbers.
    for (const AspectPatternElement& x : def.ExtraElements)
        if (!CellMatchesElement(matrix(chain.at(static_cast<std::size_t>(x.P1)),
                                       chain.at(static_cast<std::size_t>(x.P2))),
                                x))
            return false;
    return true;
}

void Record(const AspectMatrix& matrix, const AspectPatternDef& def,
            const std::vector<std::int16_t>& chain, std::int16_t& count,
            std::vector<FoundAspectPattern>& found)
{
    // A closed chain arrives with its first point repeated at the end. Only the first need entries
    // are copied, so Points names each point once.
    const int need = def.NumPoints();
    FoundAspectPattern f;
    f.NumPoints = static_cast<std::int16_t>(need);
    f.Points.assign(chain.begin(), chain.begin() + need);
    f.Stats = ComputePatternOrbStats(matrix, def, chain);
    ++count;
    found.resize(static_cast<std::size_t>(count));
    found.back() = std::move(f);
}

bool InChain(const std::vector<std::int16_t>& chain, int point)
{
    return std::find(chain.begin(), chain.end(), point) != chain.end();
}

bool SlotHolds(const PatternGroupSlot& slot, int point)
{
    return std::find(slot.Points.begin(), slot.Points.end(), point) != slot.Points.end();
}

} // namespace

bool CellMatchesElement(const AspectCell& cell, const AspectPatternElement& element)
{
    if (cell.aspect != element.AspectID)
        return false;
    // For these IDs the side does not matter. For the others the arc decides it: 240 fits only an
    // element with P2Behind, 120 only one without, and exactly 180 counts as behind.
    if (element.AspectID == 0 || element.AspectID == 1 || element.AspectID == 2)
        return true;
    return element.P2Behind ? cell.arc >= 180 : cell.arc < 180;
}

bool FindAspectPattern(const AspectPatternDef& def, const AspectMatrix& matrix, bool findAll,
                       std::int16_t& count, std::vector<FoundAspectPattern>& found)
{
    count = 0;
    found.clear();
    if (!AspectPatternDefProblem(def).empty())
        return false;
    const int n = matrix.Size();
    std::vector<std::int16_t> chain;
    for (int i = 1; i <= n; ++i) {
        chain.assign(1, static_cast<std::int16_t>(i));
        ExtendPatternChain(n, matrix, chain, def, findAll, count, found);
        if (count > 0 && !findAll)
            break;
    }
    // A closed figure whose elements are alike is found from each of its points: 2-5-9, 5-9-2 and
    // 9-2-5. The later find is erased, so the earliest stays. Going down from the end means that
    // an erase moves only entries already checked.
    for (int d = count - 1; d >= 1; --d) {
        for (int e = 0; e < d; ++e) {
            if (IsSameFoundPattern(found[static_cast<std::size_t>(d)],
                                   found[static_cast<std::size_t>(e)])) {
                found.erase(found.begin() + d);
                --count;
                break;
            }
        }
    }
    found.resize(static_cast<std::size_t>(count));
    return count > 0;
}

// chain must hold at least its starting point. Each point added is taken off again after the
// deeper call, so the caller gets chain back unchanged. Elements[length - 1] is the link from the
// last point to the next.
void ExtendPatternChain(int n, const AspectMatrix& matrix, std::vector<std::int16_t>& chain,
                        const AspectPatternDef& def, bool findAll, std::int16_t& count,
                        std::vector<FoundAspectPattern>& found)
{
    if (count > 0 && !findAll)
        return;
    const std::size_t need = static_cast<std::size_t>(def.NumPoints());
    const std::size_t length = chain.size();
    // An open figure of need points has used elements 0 to need - 2, so it is complete before
    // another element is looked up.
    if (!def.IsClosed && length == need) {
        if (ExtrasPass(matrix, def, chain))
            Record(matrix, def, chain, count, found);
        return;
    }
    const int last = chain.back();
    const AspectPatternElement& element = def.Elements.at(length - 1);
    if (length == need) {
        // The closing element of a closed figure: only the way back to the
        // first point completes it.
        const int first = chain.front();
        if (first != last && CellMatchesElement(matrix(last, first), element)) {
            chain.push_back(static_cast<std::int16_t>(first));
            if (ExtrasPass(matrix, def, chain))
                Record(matrix, def, chain, count, found);
            chain.pop_back();
        }
        return;
    }
    for (int i = 1; i <= n; ++i) {
        // A deeper call may just have found a figure; when one is enough, the remaining points are
        // skipped.
        if (count > 0 && !findAll)
            return;
        // A point already in the chain is not visited again: running back and
        // forth between two points is no figure.
        if (InChain(chain, i) || !CellMatchesElement(matrix(last, i), element))
            continue;
        chain.push_back(static_cast<std::int16_t>(i));
        ExtendPatternChain(n, matrix, chain, def, findAll, count, found);
        chain.pop_back();
    }
}

PatternOrbStats ComputePatternOrbStats(const AspectMatrix& matrix, const AspectPatternDef& def,
                                       const std::vector<std::int16_t>& chain)
{
    PatternOrbStats s;
    double sumOrb = 0, sumRoot = 0;
    auto measure = [&](int from, int to) {
        const AspectCell& cell = matrix(from, to);
        const double o = std::fabs(cell.signedOrb);
        // An allowed orb of 0 gives the ratio 0 instead of a division by zero.
        const double r = cell.allowedOrb > 0 ? o / cell.allowedOrb : 0.0;
        ++s.NumAspects;
        sumOrb += o;
        sumRoot += std::sqrt(r);
        if (o > s.MaxOrb)
            s.MaxOrb = o;
        if (r > s.MaxOrbRatio)
            s.MaxOrbRatio = r;
    };
    const int elements = def.NumElements;
    for (int k = 0; k < elements; ++k) {
        if (def.Elements[static_cast<std::size_t>(k)].AspectID == 0)
            continue;
        const bool closing = def.IsClosed && k == elements - 1;
        measure(chain.at(static_cast<std::size_t>(k)),
                chain.at(closing ? 0 : static_cast<std::size_t>(k + 1)));
    }
    for (const AspectPatternElement& x : def.ExtraElements)
        if (x.AspectID != 0)
            measure(chain.at(static_cast<std::size_t>(x.P1)),
                    chain.at(static_cast<std::size_t>(x.P2)));
    // Orbs of 1 out of 4 and 4 out of 4 give ratios 0.25 and 1, roots 0.5 and 1 with mean 0.75,
    // and a score of about 0.87; MeanOrb is 2.5. With no aspect measured the initial values stay.
    if (s.NumAspects > 0) {
        s.MeanOrb = sumOrb / s.NumAspects;
        s.OrbScore = std::sqrt(sumRoot / s.NumAspects);
    }
    return s;
}

bool IsSameFoundPattern(const FoundAspectPattern& a, const FoundAspectPattern& b)
{
    if (a.NumPoints != b.NumPoints)
        return false;
    const int n = a.NumPoints;
    // Tries each rotation of b: for a = 5-9-2 and b = 2-5-9, s = 1 matches. A mirrored order such
    // as 2-9-5 is no rotation and stays a different figure.
    for (int s = 0; s < n; ++s) {
        bool same = true;
        for (int j = 0; j < n && same; ++j)
            same = a.Points[static_cast<std::size_t>(j)] ==
                   b.Points[static_cast<std::size_t>((j + s) % n)];
        if (same)
            return true;
    }
    return false;
}

void GroupAspectPatterns(std::int16_t count, const std::vector<FoundAspectPattern>& found,
                         const AspectMatrix& matrix, std::int16_t& groupCount,
                         std::vector<PatternGroup>& groups, bool keepPointsApart)
{
    groupCount = 0;
    groups.clear();
    if (count < 1)
        return;
    std::vector<bool> used(static_cast<std::size_t>(count), false);
    for (int j = 0; j < count; ++j) {
        if (used[static_cast<std::size_t>(j)])
            continue;
        const FoundAspectPattern& first = found[static_cast<std::size_t>(j)];
        PatternGroup group;
        group.NumPoints = first.NumPoints;
        for (std::int16_t p : first.Points)
            group.Slots.push_back({1, {p}});
        // The group can grow while later figures are compared with it, so the order of found
        // affects the result. A figure of fewer than three points stays a group of its own.
        if (first.NumPoints >= 3) {
            for (int i = j + 1; i < count; ++i) {
                if (used[static_cast<std::size_t>(i)])
                    continue;
                std::int16_t miss = 0, position = 0, point = 0;
                if (!PatternGroupCovers(group, found[static_cast<std::size_t>(i)], matrix, miss,
                                        position, point))
                    continue;
                // With points kept apart, only a figure that fills every slot is absorbed; one
                // that misses a slot stays unused and can open a group of its own.
                if (keepPointsApart) {
                    if (miss == 0)
                        used[static_cast<std::size_t>(i)] = true;
                } else {
                    // When 2-5-10 joins the group of 2-5-9, the third slot becomes 9, 10 with
                    // NumAlternatives 2.
                    if (miss == 1) {
                        PatternGroupSlot& slot = group.Slots[static_cast<std::size_t>(position)];
                        slot.Points.push_back(point);
                        slot.NumAlternatives = static_cast<std::int16_t>(slot.Points.size());
                    }
                    used[static_cast<std::size_t>(i)] = true;
                }
            }
        }
        groups.push_back(std::move(group));
        ++groupCount;
    }
}

// The order of the points in f plays no part: a slot is matched when one of its alternatives
// occurs in f. With one slot missed, position names that slot and point the candidate for it. When
// the result is false the outputs are not to be used.
bool PatternGroupCovers(const PatternGroup& group, const FoundAspectPattern& f,
                        const AspectMatrix& matrix, std::int16_t& missCount, std::int16_t& position,
                        std::int16_t& point)
{
    if (group.NumPoints < 3 || group.NumPoints != f.NumPoints)
        return false;
    missCount = 0;
    for (int p = 0; p < group.NumPoints; ++p) {
        const PatternGroupSlot& slot = group.Slots[static_cast<std::size_t>(p)];
        const bool matched = std::any_of(f.Points.begin(), f.Points.end(),
                                         [&](std::int16_t q) { return SlotHolds(slot, q); });
        if (!matched) {
            ++missCount;
            position = static_cast<std::int16_t>(p);
        }
    }
    if (missCount == 0)
        return true;
    if (missCount >= 2)
        return false;
    point = f.Points.front();
    for (std::int16_t q : f.Points) {
        const bool inSomeSlot =
            std::any_of(group.Slots.begin(), group.Slots.end(),
                        [&](const PatternGroupSlot& s) { return SlotHolds(s, q); });
        if (!inSomeSlot)
            point = q;
    }
    const PatternGroupSlot& slot = group.Slots[static_cast<std::size_t>(position)];
    // One alternative with aspect 1 to the new point is enough: once 10 has joined 9, 11 can enter
    // through 10 even if 9 and 11 have no such aspect.
    return std::any_of(slot.Points.begin(), slot.Points.end(),
                       [&](std::int16_t s) { return s != point && matrix(s, point).aspect == 1; });
}

void FindPatternPoints(int chartA, int chartB, int patternIndex, std::int16_t& pairCount,
                       std::vector<PointPair>& pairs, bool includeDisabled,
                       const PointSelection* searchSelection)
{
    // Cleared first, so each early return leaves an empty result. Element 0 of pairs is unused.
    pairCount = 0;
    pairs.assign(1, {});
    if (chartA != chartB)
        return;
    if (patternIndex < 1 || patternIndex > AspectPatternCount)
        return;
    const PointSelection& selection = searchSelection ? *searchSelection : DisplayedPoints;
    const int column = ChartSlot(chartA).Chart.Coordinates == 2 ? 2 : 1;
    std::vector<std::int16_t> flags(kFixedPoints + 1, 0);
    for (int p = 1; p <= kFixedPoints; ++p)
        flags[static_cast<std::size_t>(p)] = selection.Selected(p, column) ? -1 : 0;
    AspectMatrix matrix;
    BuildAspectMatrix(chartA, chartB, flags, flags, matrix, includeDisabled);
    const AspectPatternDef& def = AspectPatterns[static_cast<std::size_t>(patternIndex)];
    std::int16_t count = 0;
    std::vector<FoundAspectPattern> found;
    if (!FindAspectPattern(def, matrix, true, count, found))
        return;
    for (const FoundAspectPattern& f : found) {
        for (int k = 0; k < def.NumElements; ++k) {
            if (def.Elements[static_cast<std::size_t>(k)].AspectID == 0)
                continue;
            // Points lacks the repeated first point, so the link after the last one goes back to
            // 0: with 3 points, k = 2 gives next = 0.
            const int next = (k + 1 == f.NumPoints) ? 0 : k + 1;
            AddPointPair(f.Points[static_cast<std::size_t>(k)],
                         f.Points[static_cast<std::size_t>(next)], pairCount, pairs);
        }
        for (const AspectPatternElement& x : def.ExtraElements)
            if (x.AspectID != 0)
                AddPointPair(f.Points[static_cast<std::size_t>(x.P1)],
                             f.Points[static_cast<std::size_t>(x.P2)], pairCount, pairs);
    }
}

void AddPointPair(int a, int b, std::int16_t& pairCount, std::vector<PointPair>& pairs)
{
    // With the smaller number first, 9-2 and 2-9 are one pair, and a side shared by several
    // figures is listed once.
    if (a > b)
        std::swap(a, b);
    if (pairs.empty())
        pairs.resize(1);
    for (int i = 1; i <= pairCount; ++i)
        if (pairs[static_cast<std::size_t>(i)].Lower == a &&
            pairs[static_cast<std::size_t>(i)].Upper == b)
            return;
    ++pairCount;
    pairs.resize(static_cast<std::size_t>(pairCount) + 1);
    pairs[static_cast<std::size_t>(pairCount)] = {static_cast<std::int16_t>(a),
                                                  static_cast<std::int16_t>(b)};
}

} // namespace zn
