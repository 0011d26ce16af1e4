// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/aspects/point_selection.h"
#include "calc/chart/extra_bodies.h"
#include "calc/dynamic/dynamic_points.h"
#include "calc/ephemeris/planet_library.h"
#include "calc/ephemeris/point_record.h"
#include "core/settings/calc_settings.h"

namespace zn {

class ExtraPointFiles;

// The extra point groups a run follows beside chart points and midpoints:
// each routine appends one group to the radix list (isRadix) or the dynamic
// list of the set, with the positions of the calculated chart in `slot`,
// and returns the number of points of the current request in that list
// (the list's count + 1 - firstIndex), also written to `count`. A group
// whose file cannot be loaded adds nothing and returns 0; an entry without
// a position is skipped, its index still counted in the glyph code and P1
// of the entries after it. The groups' tables stay loaded by `files` for
// the whole run. Paths are full paths of the group files; the entries name
// the file without its folder, found again in the points folder.
struct ExtraGroupTarget {
    int slot = 0;
    DynamicPointSet* set = nullptr;
    bool isRadix = true;
    int firstIndex = 1;
    const CalcSettings* calc = nullptr;
    ExtraPointFiles* files = nullptr;
};

// The tables the dynamic list's extra points are positioned from at each
// moment, indexed by the points' P1: star catalogue values (starFound false
// for a star the file did not give), the asteroid selection, the
// orbital-elements bodies (P1 - 1), and the parts file read through files.
struct DynamicExtraSources {
    ExtraPointFiles* files = nullptr;
    std::vector<StarCatalogueValues> stars;
    std::vector<bool> starFound;
    std::vector<std::string> asteroidIds, asteroidNames;
    std::vector<PointRecord> asteroidPositions;
    std::vector<OrbitalBodyRecord> bodies;
    std::vector<PointRecord> bodyPositions;
    std::string partsPath;
    // The user-defined points (51 and above) the moving list holds,
    // placed anew at every step.
    std::vector<UserPointDefinition> userPoints;
};

int AddAsteroidPoints(const std::string& path, const ExtraGroupTarget& target, int& count);
int AddBodyPoints(const std::string& path, const ExtraGroupTarget& target, int& count);
// flags[1..12]: the cusps to add.
int AddHouseCuspPoints(const std::array<std::int16_t, 13>& flags, const ExtraGroupTarget& target,
                       int& count);
int AddArabicPartPoints(const std::string& path, const ExtraGroupTarget& target, int& count);
int AddFixedStarPoints(const std::string& path, const ExtraGroupTarget& target, int& count);

} // namespace zn
