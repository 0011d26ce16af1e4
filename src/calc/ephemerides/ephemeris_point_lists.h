// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "calc/aspects/point_selection.h"
#include "calc/chart/selected_points.h"
#include "calc/dynamic/dynamic_points.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/settings/calc_settings.h"

namespace zn {

// The point selections of the dynamic runs: radix points (".pts"),
// transiting points (".trp") and progressed or directed points (".prp"),
// each with the name of the file read into it last. A file that cannot be
// read leaves its selection as it was. Column 1 geocentric, 2 heliocentric.
struct DynamicSelectionState {
    PointSelection Radix;
    PointSelection Transit;
    PointSelection Progressed;
    std::string RadixFile;
    std::string TransitFile;
    std::string ProgressedFile;
};
extern DynamicSelectionState DynamicSelections;
void ResetDynamicSelections();

class ExtraPointFiles;

// The charts and coordinate columns the lists are built for.
struct EphemerisPointListCharts {
    int radixDynamicSlot = 0;  // transit and progressed points, their groups
    int radixPositionSlot = 0; // radix points and their positions
    int dynamicColumn = 1;     // coordinate code of the radix dynamic chart
    int positionColumn = 1;    // coordinate code of the radix position chart
};

// Fills the point set of a graphic ephemeris run: the radix points (when
// RunUsesRadix) from the ".pts" selection and the ".erp" extra points, then
// the transiting points (RunUsesTransits) from ".trp" and ".etp" and the
// progressed or directed points (RunUsesDynamicCharts) from ".prp" and
// ".epp", and writes their counts and first indexes into `entry`. Point
// files are read from `folder` (the "Points & Colors" folder, ending in /).
// Radix chart points keep their longitude in the position chart, negative
// when retrograde; a point the chart could not calculate is left out and
// unselected. The components of a dynamic midpoint become selected so that
// the dynamic chart calculates them. A missing extra-point file is skipped;
// one that names a point outside 0..100 throws VbError(SubscriptOutOfRange),
// a count past 32,767 VbError(Overflow). The extra point groups the files
// name are loaded through `files` (nullptr: the groups that need no file of
// a higher layer only). Each point takes its glyph from `pointGlyph` (empty:
// blanks).
void BuildEphemerisPointLists(const EphemerisPointListCharts& charts, const std::string& folder,
                              DynamicPointSet& set, DynamicRequestListEntry& entry,
                              const DynamicSettings& dynamic, const CalcSettings& calc,
                              ExtraPointFiles* files, const PointGlyphLookup& pointGlyph = {});

} // namespace zn
