// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "core/settings/report_settings.h"

namespace zn {

// One midpoint of a tree: the two points of the midpoint (equal for a
// single point standing on the focus in the modulus), its signed distance
// from the focus within the modulus (degrees, -modulus/2 .. +modulus/2),
// whether the midpoint axis itself lies on the focus in the whole circle
// (the whole-circle distance differs from the orb by a multiple of 180,
// within 0.001 degree), and the aspect of the current aspect set whose
// angle the focus makes with the axis once the orb is taken off (0: none).
struct MidpointTreeEntry {
    std::int16_t focus = 0;
    std::int16_t a = 0, b = 0;
    float orb = 0;
    bool direct = false;
    std::int16_t aspect = 0;
};

// The trees of one chart: entries tree by tree, tree t (0-based) holding
// entries start[t] .. start[t + 1] - 1; start has one element more than
// there are trees. Trees come in the order of their focus points' places in
// the modulus; a point with no midpoint within the orb has no tree.
struct MidpointTrees {
    std::vector<MidpointTreeEntry> entries;
    std::vector<int> start{0};
    int maxTreeSize = 0;

    int TreeCount() const { return static_cast<int>(start.size()) - 1; }
    int TreeSize(int t) const { return start[t + 1] - start[t]; }
    // Entry k (0-based) of tree t.
    const MidpointTreeEntry& Entry(int t, int k) const
    {
        const int at = start[t] + k;
        return entries.at(static_cast<std::size_t>(at));
    }
};

// What a tree takes in: the maximum orb (degrees), the vernal point as
// point 0, midpoints containing the focus itself, and the order of a tree's
// entries (by signed orb, else by absolute orb; equal orbs keep the order
// found).
struct MidpointTreeOptions {
    double maxOrb = 1;
    bool vernalPoint = false;
    bool allowOwnMidpoints = false;
    bool orderBySign = false;
};
MidpointTreeOptions MidpointTreeOptionsOf(const ReportSettings& settings);

// The midpoint trees of the points selected in `column` of the report point
// selection, chart `slot`, within `modulus` (degrees, above 0): each
// selected point is a focus, and every midpoint of two selected points (and
// every other single point) whose place in the modulus lies within the
// maximum orb of the focus's place joins its tree. The search walks the
// circle of sorted places from the focus both ways and never passes an
// entry twice, so an orb of half the modulus or more ends after one circuit.
// With enabledAspectsOnly a midpoint whose aspect is none or not enabled is
// passed over.
MidpointTrees BuildMidpointTrees(int slot, int column, float modulus,
                                 const MidpointTreeOptions& options, bool enabledAspectsOnly);

// Mode 1: the "MIDPOINT AXES" report, one focus after another with its
// midpoints three to a line; mode 2: the "MIDPOINT TREES" report, trees in
// columns four side by side. For chart A, then chart B in synastry.
void MidpointTreesReport(int mode, const ReportSettings& settings);

} // namespace zn
