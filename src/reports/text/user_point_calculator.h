// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "calc/aspects/point_selection.h"
#include "core/settings/calc_settings.h"
#include "reports/text/extra_point_files.h"

namespace zn {

// The user-defined points (points 51 and above) as the ".ptu" file defines
// them: each record read by ReadExtraPointsFile and positioned in its chart
// by CalcExtraPoints, with the stars, parts and asteroid selections the
// program has loaded. The calculation settings and the glyph set's glyphs
// are taken once per reading of the file, from the functions handed in.
std::shared_ptr<UserPointCalculator>
MakeUserPointCalculator(std::function<CalcSettings()> options,
                        std::function<ExtraPointGlyphs()> glyphs);

} // namespace zn
