// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/selected_points.h"

#include "core/values/chart_points.h"

namespace zn {

namespace {

// Keeps per-column selection flags and their counts in step by making changes through Select; the
// same builder supplies DisplayedPoints at start and on reset.
PointSelection AllFixedPoints()
{
    PointSelection selection;
    for (int p = 1; p <= kFixedPoints; ++p) {
        selection.Select(p, 1, true);
        selection.Select(p, 2, true);
    }
    return selection;
}

} // namespace

PointSelection DisplayedPoints = AllFixedPoints();
PointSelection AspectedPoints;
PointSelection TransitingPoints;

void PointSelection::Select(int point, int column, bool on)
{
    std::int16_t& flag = flags.at(point).at(column);
    // Only a real change is counted, so selecting a point twice adds one; a bad index has already
    // thrown at the lookup above, before the count is touched.
    if ((flag != 0) != on)
        count[column] = static_cast<std::int16_t>(count[column] + (on ? 1 : -1));
    flag = on ? -1 : 0;
}

std::vector<std::int16_t> PointSelection::Column(int column) const
{
    std::vector<std::int16_t> out(kMaxPoints + 1, 0);
    for (int p = 1; p <= kMaxPoints; ++p)
        out[p] = flags[p][column];
    return out;
}

void ResetSelectedPoints()
{
    DisplayedPoints = AllFixedPoints();
    AspectedPoints = {};
    TransitingPoints = {};
}

} // namespace zn
