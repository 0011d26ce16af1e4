// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"

namespace zn {

// Which chart points take part, per coordinate system: column 1 for
// geocentric charts, column 2 for heliocentric ones. Column 2 is derived from
// column 1 whenever a file or list is read: the Moon, the nodes, the Part of
// Fortune, the Black Moon and Selena are never heliocentric; the Sun selects
// the Earth there instead; every other point is selected in both.
struct PointSelection {
    // flags[point][column]: points 0..100 (0 unused), columns 1 and 2
    // (0 unused); -1 selected, 0 not. count[column] the selected points.
    std::array<std::array<std::int16_t, 3>, kMaxPoints + 1> flags{};
    std::array<std::int16_t, 3> count{};

    bool Selected(int point, int column) const { return flags.at(point).at(column) != 0; }
    // Sets or clears one flag, keeping the column's count.
    void Select(int point, int column, bool on);
    // One column as flags indexed by point number (for aspect matrices).
    std::vector<std::int16_t> Column(int column) const;
};

// Until a point file is read, DisplayedPoints selects points 1..50 in both columns.
extern PointSelection DisplayedPoints;
extern PointSelection AspectedPoints;
extern PointSelection TransitingPoints;

// The three standing selections back to their start state.
void ResetSelectedPoints();

} // namespace zn
