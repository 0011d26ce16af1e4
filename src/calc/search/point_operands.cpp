// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/point_operands.h"

#include <stdexcept>

#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/tables/rulers.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"

namespace zn {

namespace {

// Turns a point code and modifier into the longitudes a search condition tests. The code first
// picks a chart point or house cusp from the slot; the modifier may then replace that entry by its
// sign ruler, by several almutens or by a mirrored degree, and an empty list means there is
// nothing to test. A separate check filters aspects by whether they are applying.
bool IsPointCode(std::int16_t code)
{
    // Division truncates towards zero, so -5 / 100 is also 0; the second test shuts out zero and
    // negative codes.
    return code / 100 == 0 && code % 100 >= 1;
}

} // namespace

std::vector<OperandEntry> ResolvePointOperand(int slot, std::int16_t code, std::int32_t modifier,
                                              const SearchContext& context)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    OperandEntry e;
    if (IsPointCode(code) && code % 100 <= kMaxPoints) {
        e.PointNumber = static_cast<std::int16_t>(code % 100);
        e.Longitude = chart.Longitude[static_cast<size_t>(e.PointNumber)];
    } else if (code / 100 == 1 && code % 100 >= 1 && code % 100 <= 12) {
        e.CuspNumber = static_cast<std::int16_t>(code % 100);
        e.Longitude = chart.Cusps[static_cast<size_t>(e.CuspNumber)];
    } else {
        return {};
    }
    switch (modifier) {
    case 1:
    case 2:
    case 3:
    case 4: {
        if (modifier >= static_cast<int>(SignRulers.size()))
            throw std::runtime_error("rulership set");
        const int sign = DisplayedSignOf(e.Longitude);
        e.PointNumber = SignRulers[static_cast<size_t>(modifier)][static_cast<size_t>(sign)];
        e.CuspNumber = 0;
        // A ruler number outside the point range keeps its entry, with longitude 0.
        e.Longitude = e.PointNumber >= 1 && e.PointNumber <= kMaxPoints
                          ? chart.Longitude[static_cast<size_t>(e.PointNumber)]
                          : 0;
        return {e};
    }
    case 5: {
        std::vector<std::int16_t> points;
        // Without a readable almuten scheme the point stands for itself; a scheme that names no
        // valid point gives an empty list.
        if (!context.services.almutens ||
            !context.services.almutens(slot, static_cast<float>(e.Longitude), points))
            return {e};
        std::vector<OperandEntry> list;
        for (std::int16_t p : points) {
            if (p < 1 || p > kMaxPoints)
                continue;
            list.push_back({chart.Longitude[static_cast<size_t>(p)], p, 0});
        }
        return list;
    }
    case 6:
        // Mirrors across the axis from 0 Cancer to 0 Capricorn: 10 degrees becomes 530, then 170.
        return {{ModReal(540 - e.Longitude, 360), 0, 0}};
    case 7:
        return {{ModReal(360 - e.Longitude, 360), 0, 0}};
    default:
        return {e};
    }
}

bool AspectModeMatches(std::int32_t mode, bool applying, bool partile)
{
    switch (mode) {
    case 1:
        return applying;
    case 2:
        return !applying;
    case 3:
        return applying || partile;
    default:
        return true;
    }
}

} // namespace zn
