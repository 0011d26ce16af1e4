// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/chart/selected_points.h"

namespace zn {

// The block every aspect report writes to say which aspect set and mode it
// used: "Aspect Set: " + the current set's name and the kind of aspects;
// with the full-header switch on also a table of the set's aspects in use
// (glyph or abbreviation, angle, the two pairs of orbs of the orb column of
// chartClass, name) and, in the planet orb ratio modes, the selected points
// of column 1 of `selection` grouped by their ratio. coordinates: 1
// geocentric, any other heliocentric (" and Latitude" instead of " and
// Declination"). noParallels: -1 the report finds no declination aspects;
// 0 it does and the table lists the parallel and contraparallel too.
void ReportAspectSetListing(int coordinates, int chartClass, int noParallels,
                            const PointSelection& selection);

} // namespace zn
