// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "calc/aspects/aspect_set.h"
#include "calc/aspects/pattern_finding.h"

namespace zn {

struct PageSettings;

// The aspect display filter (settings section "AspectFilter"): the one kind
// of aspect the wheels, grids and aspect lists show.
enum AspectFilterKind : std::int32_t {
    afNone = 0,         // "&No filtering"
    afAppSep = 1,       // "By applying/separating"
    afPercentOfOrb = 2, // "By % of maximum orb"
    afAbsoluteOrb = 3,  // "By absolute maximum orb"
    afHarmonic = 4,     // "By aspect harmonic"
    afOneAspect = 5,    // "By individual aspect"
    afPattern = 6,      // "By aspect pattern"
    afChartPoint = 7,   // "By chart point"
};
enum AspectAppSepMode : std::uint8_t { asAll = 0, asApplyingOnly = 1, asSeparatingOnly = 2 };

struct AspectFilterRule {
    std::int32_t Algorithm = afNone;
    std::uint8_t Percent = 50;
    float MaxOrb = 3;
    std::uint8_t Harmonic = 2;
    std::uint8_t Aspect = 2;
    std::uint8_t AspectPattern = 1;
    std::uint8_t Point = 3;
    std::uint8_t AppSep = asAll;
    bool AutoApply = true;
    bool AutoReset = true;
};
AspectFilterRule AspectFilterOf(const PageSettings& settings);

// What a drawing of aspects works out once from the filter before its
// search: `all` lets aspects that the set has out of use be found (kinds 4,
// 5, 6), `only` limits the search to one aspect (kind 5), and for kind 6 the
// point pairs of the pattern found in the chart (1-based; none for two
// different charts).
struct AspectFilterPrep {
    bool all = false;
    int only = 0;
    std::int16_t pairCount = 0;
    std::vector<PointPair> pairs{1};
};
AspectFilterPrep PrepareAspectFilter(const AspectFilterRule& rule, int slot1, int slot2);

// Whether a found aspect is left out. aspect is its record position in the
// set (kind 4 reads its harmonic), orb the signed orb, relativeOrb |orb /
// the maximum orb allowed|; the points are point numbers 1..100, or minus
// the entry index for a point of an extra ring (which then matches no pair
// and no chosen point). Kind 0 shows everything, the applying mode too;
// kinds 1..7 apply the applying mode on top of their own test. Limits
// exclude on equality: a relative orb of exactly Percent / 100 or an orb of
// exactly MaxOrb is left out. A pattern pair matches only in its stored
// order (smaller number first).
bool AspectFilterExcludes(const AspectFilterRule& rule, const AspectSet& set, int aspect, float orb,
                          float relativeOrb, bool applying, const AspectFilterPrep& prep,
                          int firstPoint, int secondPoint);

} // namespace zn
