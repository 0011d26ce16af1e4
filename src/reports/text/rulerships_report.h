// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/settings/report_settings.h"

namespace zn {

// The rulerships of chart A (ReportChartSlot) and, when set, chart B
// (ReportSecondSlot) under rulership system `rulershipSystem` (1-based; a
// number beyond the loaded systems takes the first), with the report point
// selection already made: the selected points in rulership, exaltation,
// accidental dignity, detriment and fall, the final dispositor, the mutual
// receptions, and a table of each point's sign, house, ruled houses and
// dispositor. Houses are chart A's for both charts. Starts with
// LoadRulershipTables and ReportClear, ends with ReportEnd.
//
// A chart has a final dispositor when exactly one selected point stands in
// its own sign, no two selected points are in mutual reception, and no chain
// of sign rulers starting from a sign runs into a loop.
void BuildRulershipsReport(int rulershipSystem, const ReportSettings& settings);

} // namespace zn
