// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/settings/report_settings.h"

namespace zn {

// The three lists of midpoint_listing.cpp.
enum MidpointListingMode : int {
    mlmListing = 0,    // every midpoint, in planet order and by angle
    mlmModalSort = 1,  // midpoints on the 90 degree dial by cross
    mlmDifference = 2, // arcs between the points, both ways
};

// The midpoint listing, the modal sort or the difference listing of chart
// A (midpoint lists in synastry also with chart B's points standing alone,
// in red). The listing and the difference listing work within RepModulus
// (90 when none is set), the modal sort within 90 degrees. With a modulus
// that divides 180 the first point of each selected opposite pair is left
// out. The vernal point (RepVPOn) is point 0, drawn black.
void BuildMidpointListingReport(int mode, const ReportSettings& settings);

} // namespace zn
