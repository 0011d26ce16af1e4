// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/aspects/aspect_matrix.h"

#include <algorithm>
#include <cmath>

#include "calc/aspects/aspect_finding.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_text.h"
#include "core/basic/vb.h"
#include "core/records/chart_codes.h"
#include "core/values/chart_points.h"

namespace zn {

namespace {

// Chart classes drawn with progressed orbs: secondary, directed, tertiary,
// minor, user progressions and true tertiary progressions.
constexpr int kProgressedOrbClasses[] = {
    ChartClassSecondaryProgressed, ChartClassDirected,       ChartClassTertiaryProgressed,
    ChartClassMinorProgressed,     ChartClassUserProgressed, ChartClassTrueTertiaryProgressed};

// A point beyond the end of the selection counts as not selected, so a short selection is
// accepted. There is no lower check: points must not be negative.
bool Selected(std::span<const std::int16_t> selection, int point)
{
    return point < static_cast<int>(selection.size()) && selection[point] != 0;
}

} // namespace

// Never returns the transit column; BuildAspectMatrixInSet puts that in itself, because it depends
// on both slots and on an option.
int OrbColumnByChartClass(int chartClass)
{
    return std::find(std::begin(kProgressedOrbClasses), std::end(kProgressedOrbClasses),
                     chartClass) != std::end(kProgressedOrbClasses)
               ? ocProgressed
               : ocNatal;
}

void BuildAspectMatrixInSet(const AspectSet& set, int slotA, int slotB,
                            std::span<const std::int16_t> selectionA,
                            std::span<const std::int16_t> selectionB, AspectMatrix& matrix,
                            bool includeDisabled)
{
    const int points = PointCount;
    // Also clears what a reused matrix held, so pairs that are skipped or have no aspect read as
    // zero.
    matrix.Resize(points);
    int column = OrbColumnByChartClass(ChartSlot(slotB).Chart.ChartClass);
    // The second chart decides the column. Transit orbs replace its class column only when it is
    // an event chart compared with a different slot and the option is on.
    if (slotB != slotA && IsEventChart(slotB) &&
        CurrentAspectTestOptions().UseTranOrbsForTranCharts)
        column = ocTransit;

    for (int i = 1; i <= points; ++i) {
        if (!Selected(selectionA, i))
            continue;
        for (int j = 1; j <= points; ++j) {
            if (j == i || !Selected(selectionB, j))
                continue;
            // Only pairs above the diagonal are computed. Rows run upwards, so a mirrored cell
            // finds its source already filled: (5, 2) copies (2, 5) from row 2, turning an arc of
            // 120 into 240 and keeping orbs and applying flag.
            if (j > i) {
                AspectTest test;
                test.point1 = i;
                test.point2 = j;
                test.column = column;
                test.includeDisabled = includeDisabled;
                AspectFound found;
                GetChartAspectInSet(set, slotA, slotB, test, found);
                if (found.aspect != 0) {
                    AspectCell& cell = matrix(i, j);
                    cell.aspect = found.aspect;
                    cell.arc = found.arc;
                    cell.signedOrb = found.signedOrb;
                    cell.allowedOrb = found.allowedOrb;
                    cell.applying = found.applying ? -1 : 0;
                }
            } else {
                AspectCell mirrored = matrix(j, i);
                mirrored.arc = 360 - mirrored.arc;
                matrix(i, j) = mirrored;
            }
        }
    }
}

void BuildAspectMatrix(int slotA, int slotB, std::span<const std::int16_t> selectionA,
                       std::span<const std::int16_t> selectionB, AspectMatrix& matrix,
                       bool includeDisabled)
{
    BuildAspectMatrixInSet(CurrentAspectSet, slotA, slotB, selectionA, selectionB, matrix,
                           includeDisabled);
}

int LineWidthFactor(float orb, float closeness, bool partile, const AspectHighlightRule& rule)
{
    const int m = rule.Multiplier;
    int factor = 1;
    switch (rule.Algorithm) {
    case haLinear:
    case haSquareRoot:
    case haFourthRoot: {
        // The roots raise a closeness between 0 and 1, so the line thins out sooner as the orb
        // grows. With multiplier 7 and closeness 0.25, the linear rule gives 7 - 1 = 6, the square
        // root (0.5) 7 - 3 = 4 and the fourth root (about 0.71) 7 - 4 = 3.
        double c = closeness;
        if (rule.Algorithm == haSquareRoot)
            c = std::sqrt(std::max(c, 0.0));
        else if (rule.Algorithm == haFourthRoot)
            c = std::sqrt(std::sqrt(std::max(c, 0.0)));
        if (c >= 1)
            factor = 1;
        else
            factor = RoundEven(m - Int(m * c));
        break;
    }
    case haPartile:
        factor = partile ? m : 1;
        break;
    case haOrbTable: {
        // Only steps present in both lists count, and an orb beyond the last limit keeps factor 1.
        // With limits 1 and 3 and multipliers 5 and 2, an orb of 0.5 gives 5, an orb of 1 gives 2
        // and an orb of 3 gives 1.
        const std::size_t steps = std::min(rule.MaxOrb.size(), rule.Multipliers.size());
        for (std::size_t k = 0; k < steps; ++k) {
            if (rule.MaxOrb[k] > orb) {
                factor = rule.Multipliers[k];
                break;
            }
        }
        break;
    }
    default:
        factor = 1;
        break;
    }
    // A multiplier of 0 in the settings would otherwise make the line vanish.
    return std::max(factor, 1);
}

void GetAspectLinePen(const AspectHighlightRule& rule, const AspectRecord& aspect, float signedOrb,
                      float closeness, bool partile, bool applying, std::int16_t& style,
                      std::int16_t& width, double deviceScale, bool wideStyledPens)
{
    const int factor = LineWidthFactor(std::fabs(signedOrb), closeness, partile, rule);
    // The applying state then decides the pattern alone; a negative LineStyle still sets the width
    // below.
    if (rule.UseAppSepLineStyle)
        style = applying ? 0 : 2;
    else
        style = aspect.LineStyle < 0 ? std::int16_t{0} : aspect.LineStyle;

    if (!wideStyledPens) {
        // Styles of 0 and above give base 1, negative ones their own size: -3 with factor 2
        // becomes width 6.
        const int base = std::abs(std::min<int>(-1, aspect.LineStyle));
        width = static_cast<std::int16_t>(base * factor);
        return;
    }
    // width is input and output at once, so a caller drawing several lines must set the base width
    // again before each call, or the factors multiply up. Base 1, LineStyle -2, factor 4 and scale
    // 1.5 give 2 * 4 * 1.5 = 12.
    int w = width == 0 ? 1 : width;
    if (aspect.LineStyle < 0)
        w = -aspect.LineStyle;
    w *= factor;
    w = RoundEven(w * deviceScale);
    width = static_cast<std::int16_t>(std::max(w, 1));
}

} // namespace zn
