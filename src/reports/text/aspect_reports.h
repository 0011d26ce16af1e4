// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calc/aspects/aspect_set.h"
#include "calc/chart/selected_points.h"
#include "core/settings/report_settings.h"

namespace zn {

// The aspects list of the report charts (ReportChartSlot alone, or chart B
// to chart A in synastry) over the report point selection, into the report
// buffer from a cleared state to its end. Grouped by the second chart's
// point (kind 4), or sorted by orb up to settings.RepOrb (kind 5) and
// written down the columns: with four blocks to a line five aspects stand
// as 1, 3, 5 over 2, 4.
void BuildAspectsListReport(bool sortedByOrb, const ReportSettings& settings);

// The aspects analysis: the aspect set used, the unaspected points and the
// aspect patterns (one chart only), the points used, a grid of aspect counts
// between inner planets, outer bodies and angles (lower triangle for one
// chart, all nine cells in synastry) and the aspects found against the
// number expected by chance.
void BuildAspectsAnalysisReport(const ReportSettings& settings);

// How many times aspect `aspect` (a record position of `set`) is expected by
// chance among the pairs of points selected in column 1 and column
// `secondColumn` of `selection` (each pair once when secondColumn is 1),
// with the orbs of orbColumn 1..3: the sum over the pairs of the aspect's
// applying plus separating orb (weighted by the planet orb ratios in orb
// modes 1 and 5; 30 a pair for the sign-multiple aspects in mode 2), doubled
// for aspects other than the conjunction and opposition, over 360. Pairs of
// two ends of one axis add nothing. Ten points, no luminary, a trine of 6
// and 6 in mode 0: 45 x 12 x 2 / 360 = 3.
float ExpectedAspectHits(const AspectSet& set, const PointSelection& selection, int aspect,
                         int secondColumn, int orbColumn);
// The same with the current aspect set and the report point selection.
float ExpectedAspectHits(int aspect, int secondColumn, int orbColumn);

} // namespace zn
