// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calc/chart/selected_points.h"
#include "calc/dynamic/dynamic_points.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/settings/calc_settings.h"

namespace zn {

class ExtraPointFiles;

// The point selections a run read: radix (".pts"), transiting (".trp") and
// progressed (".prp"), with the members of the extra files' midpoints added
// to the moving ones.
struct DynamicRunSelections {
    PointSelection radix;
    PointSelection transiting;
    PointSelection progressed;
    // The extra point files the run names that gave it no point (missing,
    // unreadable or empty, or naming sources that give no position), by
    // name and extension.
    std::vector<std::string> silentFiles;
};

// An extra-point file (".erp", ".etp", ".epp") read whole: its header and
// the midpoints and fixed degrees that follow it.
struct ExtraPointFile {
    ExtraPointsHeader header;
    std::vector<std::pair<std::int16_t, std::int16_t>> midpoints;
    std::vector<double> degrees;
};
// False when the file is missing or does not read; a point number outside
// 0..100 throws VbError(SubscriptOutOfRange).
bool ReadExtraPointFile(const std::string& path, ExtraPointFile& file);

// What the point lists of a run are built from.
struct DynamicPointListSource {
    const DynamicSettings* dynamic = nullptr; // DynamicPointFiles and the Run* flags
    const CalcSettings* calc = nullptr;
    std::string folder;   // of the selection files, ending in "/"
    int radixPosSlot = 0; // the chart giving the radix positions
    int radixDynSlot = 0; // the chart that moves
    int chartPointCount = 50;
    ExtraPointFiles* files = nullptr;
    // The user-defined points file ("UDPFileName"): the moving user points
    // are placed with its definitions at every step.
    std::string userPointFile;
    std::function<std::string(int point)> pointGlyph;
    std::function<std::string(int a, int b)> midpointGlyph;
};

// Fills the radix and dynamic lists of the set for the run of `entry`
// (from its first radix and first dynamic index) and writes the run's
// counts into the entry: radix points with their positions in the radix
// position chart, then the moving transiting and progressed points, then the
// twelve partner entries of the void-of-course lines. Ends with the set's
// PositionCount. A point number outside 0..100 in an extra-point file throws
// VbError(SubscriptOutOfRange); a count past 32,767 VbError(Overflow).
void BuildDynamicPointLists(DynamicPointSet& set, DynamicRequestListEntry& entry,
                            const DynamicPointListSource& source, DynamicRunSelections& selections);

} // namespace zn
