// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/midpoint_trees.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "calc/aspects/aspect_set.h"
#include "calc/aspects/orb_spans.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/text/sorting.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/point_report_layout.h"
#include "reports/text/report_headings.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// The first longitude aspect of the current set whose angle is `angle`
// (degrees, 0..180) within 0.0001; 0 when none is.
std::int16_t AspectAtAngle(double angle)
{
    const int count = CurrentAspectSet.Count - 2; // the parallels have no angle in longitude
    for (int a = 1; a <= count; ++a)
        if (std::fabs(CurrentAspectSet.Record(a).Angle - angle) < 0.0001)
            return static_cast<std::int16_t>(a);
    // Records count from 1, so 0 is free to mean "no aspect".
    return 0;
}

// The entry e against the focus entry f, orb already known.
MidpointTreeEntry TreeEntry(const ReportPointPair& f, const ReportPointPair& e, double orb)
{
    MidpointTreeEntry t;
    t.focus = f.first;
    t.a = e.first;
    t.b = e.second;
    t.orb = static_cast<float>(orb);
    // Adding the orb takes the distance within the modulus out again, leaving a multiple of the
    // modulus up to rounding. With modulus 90, a focus at 100 and a midpoint at 191 have an orb of
    // 1 and an arc of 100 - 191 + 1 = -90.
    const double arc = static_cast<double>(f.position) - e.position + orb;
    // The shift by 90 brings arcs just under and just over a multiple of 180 together near 90;
    // without it they would fall at opposite ends of 0..180. An arc of -180 gives 90 and is
    // direct, an arc of -90 gives 0 and is not.
    t.direct = std::fabs(ModReal(arc + 90, 180) - 90) < 0.001;
    // Aspect angles run from 0 to 180, so the arc loses its direction and is folded: 270 is looked
    // up as 90.
    double angle = ModReal(std::fabs(arc), 360);
    if (angle > 180)
        angle = 360 - angle;
    t.aspect = AspectAtAngle(angle);
    return t;
}

// Moves the last entry to its place among the tree's entries from `first`
// on: before the first whose orb is greater; equal orbs keep their order.
void PlaceLastEntry(std::vector<MidpointTreeEntry>& entries, std::size_t first, bool bySign)
{
    // By sign, an orb of -0.5 stands before 0.2; by size, 0.2 stands before -0.5.
    const auto key = [bySign](const MidpointTreeEntry& e) {
        return bySign ? e.orb : std::fabs(e.orb);
    };
    const MidpointTreeEntry last = entries.back();
    // One step of an insertion sort: the entries from `first` up to the last must already be in
    // order. With 0.2 and 0.5 in place, a new 0.3 stops at the second position. The last entry is
    // copied first because the erase destroys it.
    std::size_t at = first;
    while (at + 1 < entries.size() && key(entries[at]) <= key(last))
        ++at;
    entries.erase(entries.end() - 1);
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), last);
}

} // namespace

MidpointTreeOptions MidpointTreeOptionsOf(const ReportSettings& settings)
{
    MidpointTreeOptions o;
    o.maxOrb = settings.RepOrb;
    o.vernalPoint = settings.RepVPOn;
    o.allowOwnMidpoints = settings.AllowOwnTreeMPs;
    o.orderBySign = settings.TreeMPOrderUseSign;
    return o;
}

MidpointTrees BuildMidpointTrees(int slot, int column, float modulus,
                                 const MidpointTreeOptions& options, bool enabledAspectsOnly)
{
    // The list counts from 0, while the sort arrays below count from 1 and leave element 0 unused;
    // hence the + 1 in their sizes and the - 1 on access.
    const std::vector<ReportPointPair> list =
        BuildMidpointPairList(false, column, slot, 0, modulus, options.vernalPoint);
    const int f = static_cast<int>(list.size());
    MidpointTrees trees;
    // The result still holds start = {0}, which reads as no trees.
    if (f == 0)
        return trees;

    // The places in the modulus sorted: a circle, walked from each focus.
    std::vector<float> keys(static_cast<std::size_t>(f) + 1);
    std::vector<std::int16_t> circle(static_cast<std::size_t>(f) + 1);
    for (int e = 1; e <= f; ++e)
        keys[static_cast<std::size_t>(e)] = list[static_cast<std::size_t>(e) - 1].modulusPosition;
    FillIndexArray(circle, 1, static_cast<std::int16_t>(f));
    SortIndexBySingles(keys, circle, static_cast<std::int16_t>(f), VbFalse, 1);
    const auto at = [&](int position) -> const ReportPointPair& {
        return list[static_cast<std::size_t>(circle[static_cast<std::size_t>(position)]) - 1];
    };

    const auto maxOrb = static_cast<float>(options.maxOrb);
    // Shifting by half the modulus before the reduction, and back after it, gives the short way
    // round with its sign. In modulus 90, from a focus at 89 to an entry at 1: 1 - 89 + 45 = -43,
    // reduced to 47, less 45 is +2.
    const double half = modulus / 2.0;
    std::vector<bool> visited(static_cast<std::size_t>(f) + 1);
    for (int i = 1; i <= f; ++i) {
        const ReportPointPair& focus = at(i);
        // An entry with two different points is a midpoint; it can join a tree but not be its
        // focus.
        if (focus.first != focus.second)
            continue;
        const std::size_t treeFirst = trees.entries.size();
        int j = 0;
        // Marks belong to one focus and are shared by its two walks. The focus itself is marked so
        // that a walk stops on coming back to it.
        visited.assign(visited.size(), false);
        visited[static_cast<std::size_t>(i)] = true;
        // The backward walk runs first, so among equal orbs its entries stay ahead of those from
        // the forward walk.
        for (const int step : {-1, 1}) {
            int p = i;
            for (;;) {
                // Wraps positions 1..f at both ends. With f = 5, a step back from 1 gives (1 - 1 +
                // 4) % 5 + 1 = 5, and a step on from 5 gives (5 + 1 + 4) % 5 + 1 = 1.
                p = (p + step + f - 1) % f + 1;
                // Once round the circle, or on to what the other walk saw.
                if (visited[static_cast<std::size_t>(p)])
                    break;
                visited[static_cast<std::size_t>(p)] = true;
                const ReportPointPair& e = at(p);
                const double orb =
                    ModReal(static_cast<double>(e.modulusPosition) - focus.modulusPosition + half,
                            modulus) -
                    half;
                // Tested before the orb, so a midpoint containing the focus is passed over without
                // ending the walk.
                const bool own = !options.allowOwnMidpoints &&
                                 (e.second == focus.first || e.first == focus.first);
                if (own)
                    continue;
                // The places are sorted, so the first entry beyond the orb ends this direction. An
                // orb equal to the maximum still counts.
                if (std::fabs(static_cast<float>(orb)) > maxOrb)
                    break;
                const MidpointTreeEntry entry = TreeEntry(focus, e, orb);
                // Passes over the entry but walks on, since a farther one may have an enabled
                // aspect. The test for 0 must come first, as 0 is no record number.
                if (enabledAspectsOnly &&
                    (entry.aspect == 0 || !CurrentAspectSet.Record(entry.aspect).Enabled))
                    continue;
                trees.entries.push_back(entry);
                if (j > 0)
                    PlaceLastEntry(trees.entries, treeFirst, options.orderBySign);
                ++j;
            }
        }
        // The end of this tree is the start of the next. A focus without entries adds nothing
        // here, so every tree has an entry 0, from which the writers below take the focus.
        if (j > 0)
            trees.start.push_back(static_cast<int>(trees.entries.size()));
        trees.maxTreeSize = std::max(trees.maxTreeSize, j);
    }
    return trees;
}

namespace {

// A tree entry's points at x: "*p*" for a single point, else "a/b".
void WriteTreePoints(const MidpointTreeEntry& e, float x)
{
    if (e.a == e.b) {
        const std::int32_t colour = ReportPointColour(e.a);
        ReportAddText(false, "*", rfkText, colour, x);
        AddReportPointSymbol(false, e.a, -1.0F);
        ReportAddText(false, "*", rfkText, colour, -1.0F);
    } else {
        AddReportPointSymbol(false, e.a, x);
        ReportAddText(false, "/", ReportSymbolFont(), 0, -1.0F);
        AddReportPointSymbol(false, e.b, -1.0F);
    }
}

std::string OrbText(const MidpointTreeEntry& e)
{
    return FormatSignedDMS(e.orb, 0, 1, VbTrue, VbTrue, VbFalse, VbTrue, VbFalse, VbFalse) +
           (e.direct ? " d" : "");
}

void WriteFocus(bool newLine, int focus, float x)
{
    const std::int32_t colour = ReportPointColour(focus);
    ReportAddText(newLine, "*", rfkText, colour, x);
    AddReportPointSymbol(false, focus, -1.0F);
    ReportAddText(false, "*", rfkText, colour, -1.0F);
}

void WriteAxes(const MidpointTrees& trees)
{
    ReportNewLine();
    for (int t = 0; t < trees.TreeCount(); ++t) {
        WriteFocus(true, trees.Entry(t, 0).focus, 0.02F);
        for (int k = 0; k < trees.TreeSize(t); ++k) {
            // The first three entries share the line of the focus. They stand at 0.13, 0.42 and
            // 0.71, and entry 3 begins a new line at 0.13 again.
            if (k > 0 && k % 3 == 0)
                ReportNewLine();
            const float x = 0.13F + 0.87F * static_cast<float>(k % 3) / 3.0F;
            const MidpointTreeEntry& e = trees.Entry(t, k);
            WriteTreePoints(e, x);
            ReportAddText(false, OrbText(e), rfkText, 0, x + 0.13F);
        }
    }
}

void WriteTreeColumns(const MidpointTrees& trees)
{
    const float orbOffset = CurrentReportSwitches().glyphs ? 0.10F : 0.14F;
    // Six trees make two bands, 0..3 and 4..5. A band is as deep as its largest tree, and shorter
    // trees leave their remaining rows blank.
    for (int first = 0; first < trees.TreeCount(); first += 4) {
        const int last = std::min(first + 4, trees.TreeCount());
        int lines = 0;
        for (int t = first; t < last; ++t)
            lines = std::max(lines, trees.TreeSize(t));
        ReportNewLine();
        // Row 0 holds the headings, so row r shows entry r - 1 and the loop must include `lines`
        // itself.
        for (int r = 0; r <= lines; ++r) {
            ReportNewLine();
            for (int t = first; t < last; ++t) {
                const float column = 0.25F * static_cast<float>(t - first);
                if (r == 0) {
                    WriteFocus(false, trees.Entry(t, 0).focus, column + 0.02F);
                    ReportAddText(false, "(Orb)", rfkText, 0, column + orbOffset);
                } else if (r <= trees.TreeSize(t)) {
                    const MidpointTreeEntry& e = trees.Entry(t, r - 1);
                    WriteTreePoints(e, column + 0.02F);
                    ReportAddText(false, OrbText(e), rfkText, 0, column + orbOffset);
                }
            }
        }
    }
}

} // namespace

void MidpointTreesReport(int mode, const ReportSettings& settings)
{
    const float modulus = WorkingModulus(settings.RepModulus);
    const int chartB = ReportChartBSlot();
    ReportClear(settings.glyphs);
    ReportAddText(true, mode == 1 ? "*** MIDPOINT AXES ***" : "*** MIDPOINT TREES ***", rfkText, 0,
                  0.01F);
    const std::string limits =
        "Modulus " +
        FormatSignedDMS(modulus, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse, VbFalse) +
        " - Max Orb " +
        FormatSignedDMS(settings.RepOrb, 0, 1, VbTrue, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse);
    for (int column = 1; column <= (chartB > 0 ? 2 : 1); ++column) {
        const int slot = column == 1 ? ReportChartSlot : chartB;
        ReportNewLine();
        if (chartB > 0)
            ReportAddText(true, column == 1 ? "CHART A" : "CHART B", rfkText, 0, 0.01F);
        WriteReportHeading(slot, false, settings);
        ReportNewLine();
        ReportAddText(true, limits, rfkText, 0, 0.01F);
        // When the modulus divides 180, opposite points share one place: 10 and 190 both stand at
        // 10 in modulus 90. The exclusion has to come before the trees are built from this
        // column's points; the `removed` marks are not read here.
        if (!NotDivisorOf180(modulus)) {
            std::array<bool, kMaxPoints + 1> removed{};
            ExcludeOppositePoints(column, removed);
        }
        // The aspect filter is off, so midpoints without an aspect are listed too.
        const MidpointTrees trees =
            BuildMidpointTrees(slot, column, modulus, MidpointTreeOptionsOf(settings), false);
        if (mode == 1)
            WriteAxes(trees);
        else
            WriteTreeColumns(trees);
    }
    ReportEnd();
}

} // namespace zn
