// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "calc/aspects/aspect_set.h"
#include "calc/aspects/point_selection.h"

namespace zn {

// What a search loads for its run and keeps until the next one: the aspect
// set of the criteria's AspectFile (apart from the program's current set)
// and the point selection of their PointFile.
extern AspectSet SearchAspectSet;
extern PointSelection SearchPointSelection;

void ResetSearchState();

} // namespace zn
