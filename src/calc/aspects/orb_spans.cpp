// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/aspects/orb_spans.h"

#include <algorithm>
#include <utility>

#include "calc/aspects/aspect_files.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"

namespace zn {

namespace {

// Measures orb windows and arcs between points, parses the aspect order and fills index arrays.
// The two orb functions scan the records of an aspect set, ParseAspectOrder rewrites the shared
// AspectOrderTable, and OrderedPointArc reads the shared chart slots and PointOrderTable. The
// functions do not call one another, but the shared tables they read must be filled beforehand.
constexpr double kWidestSpan = 30;

} // namespace

double MinAspectOrbSpan(int aspect, const std::string& fileName)
{
    AspectSet fromFile;
    const AspectSet* set = &CurrentAspectSet;
    if (!fileName.empty()) {
        std::int16_t result = 0;
        ReadAspectFile(FolderPaths[fpAspects] + fileName + ".asp", false, true, fromFile, result);
        if (result != 0)
            return kWidestSpan;
        set = &fromFile;
    }
    double span = kWidestSpan;
    for (int i = 1; i <= set->Count && i < static_cast<int>(set->Aspects.size()); ++i) {
        const AspectRecord& r = set->Aspects[i];
        // A record asked for by its position counts even when it is disabled; Enabled matters only
        // for a negative aspect.
        if (!(i == aspect || (aspect < 0 && r.Enabled)))
            continue;
        // An applying orb of 5 and a separating orb of 3 make a window of 8.
        const double w =
            r.Orb(opApplying, okOther, ocNatal) + r.Orb(opSeparating, okOther, ocNatal);
        if (w < span)
            span = w;
    }
    return span;
}

double MaxAspectOrb(int column)
{
    double largest = 0;
    const AspectSet& set = CurrentAspectSet;
    for (int i = 1; i <= set.Count && i < static_cast<int>(set.Aspects.size()); ++i) {
        const AspectRecord& r = set.Aspects[i];
        if (!r.Enabled)
            continue;
        for (OrbPhase phase : {opApplying, opSeparating})
            for (OrbKind kind : {okLuminary, okOther})
                largest = std::max(largest, r.Orb(phase, kind, column));
    }
    return largest;
}

void ParseAspectOrder(const std::string& text)
{
    // Filled first and copied at the end, so a bad text never leaves AspectOrderTable half
    // changed. Fields that are in range and all different make a full permutation.
    std::array<std::int16_t, kStandardAspectSlots + 1> order{};
    bool valid = text.size() >= std::size_t{2} * kStandardAspectSlots;
    for (int i = 1; valid && i <= kStandardAspectSlots; ++i) {
        const std::string field = text.substr(static_cast<std::size_t>(2 * i - 2), 2);
        double value = 0;
        try {
            value = Val(field);
        } catch (const VbError&) {
            valid = false;
            break;
        }
        const long c = static_cast<long>(RoundHalfEven(value));
        if (c < 1 || c > kStandardAspectSlots) {
            valid = false;
            break;
        }
        for (int j = 1; j < i; ++j)
            if (order[j] == c)
                valid = false;
        order[i] = static_cast<std::int16_t>(c);
    }
    for (int i = 1; i <= kStandardAspectSlots; ++i)
        AspectOrderTable[i] = valid ? order[i] : static_cast<std::int16_t>(i);
}

bool IsAxisPointPair(int a, int b)
{
    static constexpr std::pair<int, int> kAxes[] = {
        {2, 3}, {20, 21}, {22, 39}, {23, 40}, {24, 41}, {25, 42}, {37, 43}, {38, 44}, {45, 46}};
    // kAxes holds each pair with the smaller number first, so (21, 20) must become (20, 21) to be
    // found.
    if (a > b)
        std::swap(a, b);
    return std::find(std::begin(kAxes), std::end(kAxes), std::make_pair(a, b)) != std::end(kAxes);
}

double OrderedPointArc(int chartA, int chartB, int pointI, int pointJ, bool fold)
{
    const double lonI = ChartSlot(chartA).Longitude.at(pointI);
    const double lonJ = ChartSlot(chartB).Longitude.at(pointJ);
    double arc = 0;
    if (PointOrderTable.at(pointJ) < PointOrderTable.at(pointI)) {
        arc = lonJ - lonI;
        if (lonI > lonJ)
            arc += 360;
    } else {
        arc = lonI - lonJ;
        if (lonI < lonJ)
            arc += 360;
    }
    if (fold && arc > 180)
        arc = 360 - arc;
    return arc;
}

void FillIndexArray(std::span<std::int16_t> arr, std::int16_t first, std::int16_t count)
{
    for (int i = first; i < first + count; ++i)
        arr[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
}

void FillLongIndexArray(std::span<std::int32_t> arr, std::int32_t first, std::int32_t count)
{
    // The 64-bit counter keeps first + count from overflowing near the top of the 32-bit range.
    // arr must reach index first + count - 1.
    for (std::int64_t i = first; i < static_cast<std::int64_t>(first) + count; ++i)
        arr[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(i);
}

} // namespace zn
