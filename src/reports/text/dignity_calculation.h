// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "core/settings/calc_settings.h"
#include "reports/text/dignity_calculator.h"

namespace zn {

// The dignity calculations of calc/dignities behind the reports' one
// interface, with the Arabic parts of the loaded parts files. `options`
// gives the calculation settings of the moment of each call. A failed count
// shows the almuten error message ("Zenthra", exclamation) and gives no
// ranking.
std::shared_ptr<DignityCalculator> MakeDignityCalculator(std::function<CalcSettings()> options);

// The calculation context of one call: options and Arabic parts.
AlmutenContext DignityContext(const CalcSettings& options);

} // namespace zn
