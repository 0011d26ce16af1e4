// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/interpretations/interp_balances.h"

#include <cmath>

#include "calc/chartlist/calc_chart_list.h"
#include "core/tables/vocabulary.h"
#include "core/tables/weights_rays.h"
#include "core/text/text_case.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "reports/interpretations/interp_chart_names.h"
#include "reports/interpretations/interp_file.h"

namespace zn {

namespace {

// Scores how a chart's points spread over signs, elements, modes, houses, quadrants, hemispheres
// or rays, and turns the result into text. BalanceScores tallies the shown points by number and by
// weight, then marks items well above or below an even share. BalanceText takes limits and
// weighting from a descriptor in InterpFiles, lists the scores and adds the file's text for each
// marked item. The interpretation file must therefore be loaded beforehand.
constexpr int kInfoSign = 4;
constexpr int kInfoElement = 5;
constexpr int kInfoMode = 6;
constexpr int kInfoHouse = 7;
constexpr int kInfoQuadrant = 8;
constexpr int kInfoHemisphere = 9;
constexpr int kInfoRay = 11;

// Both vectors are indexed from 1 and need n + 1 elements before Add is called.
struct Tally {
    std::vector<double> count, weight;
    double totalCount = 0, totalWeight = 0;
};

void Add(Tally& t, int item, int n, double weight, double totalWeight)
{
    // An item outside 1..n is left out of the totals too, so it does not lower the shares of the
    // others.
    if (item < 1 || item > n)
        return;
    t.count[static_cast<std::size_t>(item)] += 1;
    t.weight[static_cast<std::size_t>(item)] += weight;
    t.totalCount += 1;
    t.totalWeight += totalWeight;
}

} // namespace

BalanceResult BalanceScores(int slot, int infoType, int n, bool weighted, float low, float high)
{
    BalanceResult result;
    // Sized before the checks below, so a bad slot still returns zero scores for items 1..n.
    result.scores.assign(static_cast<std::size_t>(n) + 1, 0);
    result.emphasis.assign(static_cast<std::size_t>(n) + 1, 0);
    if (n < 1 || slot < 1 || slot > kChartSlots)
        return result;
    const CalcChartSlot& chart = ChartSlot(slot);
    Tally t;
    t.count.assign(static_cast<std::size_t>(n) + 1, 0);
    t.weight.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int p = 1; p <= kMaxPoints; ++p) {
        if (!PointShownInSlot(slot, p) || chart.Longitude[static_cast<std::size_t>(p)] < 0)
            continue;
        const double w = PointWeights[static_cast<std::size_t>(p)];
        const int sign = DisplayedSignOf(chart.Longitude[static_cast<std::size_t>(p)]);
        const int house = chart.PointHouse[static_cast<std::size_t>(p)];
        // The two angles are left out of the house, quadrant and hemisphere tallies but count for
        // signs, elements, modes and rays.
        const bool angle = p == ptAscendant || p == ptMC;
        switch (infoType) {
        case kInfoSign:
            Add(t, sign, n, w, w);
            break;
        case kInfoElement:
            // Every fourth sign shares an element: signs 1, 5 and 9 all give 1.
            Add(t, (sign - 1) % 4 + 1, n, w, w);
            break;
        case kInfoMode:
            // Every third sign shares a mode: signs 2, 5, 8 and 11 all give 2.
            Add(t, (sign - 1) % 3 + 1, n, w, w);
            break;
        case kInfoHouse:
            if (!angle)
                Add(t, house, n, w, w);
            break;
        case kInfoQuadrant:
            // Houses 1 to 3 give 1 and 10 to 12 give 4. The lower check matters because integer
            // division would put house 0 into quadrant 1.
            if (!angle && house >= 1)
                Add(t, (house - 1) / 3 + 1, n, w, w);
            break;
        case kInfoHemisphere:
            if (!angle && house >= 1 && house <= 12) {
                // Each point is added twice, once for each pair of halves: house 11 counts for
                // items 4 and 1. The totals double as well, so an even spread gives each item a
                // quarter.
                Add(t, house <= 6 ? 2 : 4, n, w, w);
                Add(t, house >= 10 || house <= 3 ? 1 : 3, n, w, w);
            }
            break;
        case kInfoRay: {
            const SignRays& rays = SignRaysTable[static_cast<std::size_t>(sign)];
            for (int r = 1; r <= rays.count && r <= 3; ++r)
                Add(t, rays.ray[static_cast<std::size_t>(r)], n,
                    w * rays.ratio[static_cast<std::size_t>(r)], w);
            break;
        }
        default:
            break;
        }
    }
    for (int j = 1; j <= n; ++j) {
        const auto i = static_cast<std::size_t>(j);
        const double total = weighted ? t.totalWeight : t.totalCount;
        const double value = weighted ? t.weight[i] : t.count[i];
        // With nothing tallied the share is 0, which avoids a division by zero.
        const double share = total == 0 ? 0 : value / total;
        // Rounded for display only, halves going to the even number by default; emphasis uses the
        // unrounded share.
        result.scores[i] = static_cast<int>(std::nearbyint(value));
        // Limits are multiples of the even share 1/n. With n = 4, high 1.5 and low 0.5, an item is
        // strong from 0.375 and weak below 0.125.
        if (share >= static_cast<double>(high) / n)
            result.emphasis[i] = kEmphasisStrong;
        else if (static_cast<double>(low) / n > share)
            result.emphasis[i] = kEmphasisWeak;
    }
    return result;
}

std::string BalanceText(int slot, int infoType, int category, int n, int descriptor,
                        const std::vector<std::string>& itemNames, const std::string& labelWord)
{
    // Descriptors count from 1; at() throws for a number outside the table.
    const InterpBalanceDescriptor& d =
        InterpFiles.InterpBalanceTable.at(static_cast<std::size_t>(descriptor - 1));
    const BalanceResult b = BalanceScores(slot, infoType, n, d.weighted != 0, d.low, d.high);
    auto name = [&](int j) {
        return static_cast<std::size_t>(j) < itemNames.size()
                   ? itemNames[static_cast<std::size_t>(j)]
                   : std::string();
    };
    std::string text = "Scores: ";
    for (int j = 1; j <= n; ++j) {
        if (j > 1)
            text += "; ";
        text += name(j) + " " + std::to_string(b.scores[static_cast<std::size_t>(j)]);
    }
    text += "\r\n";
    bool any = false;
    const bool hasCategory = InterpFiles.InterpSections.at(static_cast<std::size_t>(category)) != 0;
    for (int j = 1; j <= n; ++j) {
        const int e = b.emphasis[static_cast<std::size_t>(j)];
        if (e == kEmphasisNone)
            continue;
        // Noted before the category check, so a chart with emphasis is not called balanced merely
        // because the file has no texts for it.
        any = true;
        if (!hasCategory)
            continue;
        // Only the printed word changes for an empty sign or house; the text is still looked up by
        // its emphasis.
        const bool empty = (infoType == kInfoSign || infoType == kInfoHouse) &&
                           b.scores[static_cast<std::size_t>(j)] == 0;
        const std::string word = empty ? "Empty" : StrengthNames[static_cast<std::size_t>(e) + 1];
        std::string body;
        bool noText = false;
        ReadInterpText(category, j, e, 0, body, noText);
        text += UpperCaseAscii(name(j) + " " + word) + "\r\n" + body + "\r\n";
    }
    if (!any)
        text += "The " + LowerCaseAscii(labelWord) + "s are balanced in this chart.\r\n";
    return text;
}

} // namespace zn
