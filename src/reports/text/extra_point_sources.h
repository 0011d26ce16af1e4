#pragma once

#include <memory>

#include "calc/chart/extra_points.h"

namespace zn {

// The extra points' view of the star files, the asteroid selections and the
// parts files: the loaded star table and asteroid selection of the program.
// Arabic parts give no position until the parts files have a reader.
std::shared_ptr<ExtraPointFiles> MakeExtraPointFiles();

} // namespace zn
