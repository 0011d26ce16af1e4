// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/derived/extra_points.h"

namespace zn {

// The extra points' view of the star files, the asteroid selections and the
// parts files: the loaded star table and asteroid selection of the program.
// Arabic parts give no position until the parts files have a reader. What the
// wheels hand to CalcExtraPoints.
ExtraPointFiles& LoadedExtraPointFiles();

// The name of asteroid `number` from the file that holds it: for a library
// file (its name ending in "se1", any case) the library's name list entry
// (LoadAsteroidNames), else the library's own name of the body; for an
// element file the 18 characters at byte 4 (its header name). Trimmed; ""
// when the file cannot be read. The all-asteroids list names its entries so.
std::string AsteroidNameFromFile(const std::string& path, int number);

} // namespace zn
