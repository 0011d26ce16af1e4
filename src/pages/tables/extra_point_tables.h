// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/derived/extra_points.h"
#include "core/settings/page_settings.h"
#include "reports/text/extra_point_files.h"

namespace zn {

class PageObject;

// One listed point: its record (glyph, names, colour, glyph font) and its
// position; a longitude below 0 is a point without a position.
struct ListedExtraPoint {
    ExtraPointRecord record;
    PointRecord position;
};

// Fills the list of extra points in four columns per horizontal block
// (glyph, short name, name, position) under its heading: the rows of a
// block are the points over the blocks, rounded up to an even number.
// userPoints: the user-defined points' widths and glyph fonts.
void FillExtraPointsList(const std::string& heading, const std::vector<ListedExtraPoint>& points,
                         bool userPoints, int slot, int chartsOnPage, const PageObject& object);

// "Extra Points": the points of the extra chart ring file the settings name
// ("ExtraFileName" in the Points & Colors folder), computed for the chart.
void DrawExtraRingPointsTable(int slot, int chartsOnPage, const PageObject& object,
                              const PageSettings& settings);

// "User-Defined Points": the chart's points 51 and above, described by the
// records of the user-defined points file ("UDPFileName").
void DrawUserPointsTable(int slot, int chartsOnPage, const PageObject& object,
                         const PageSettings& settings);

} // namespace zn
