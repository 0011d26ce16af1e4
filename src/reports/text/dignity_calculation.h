// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/dignities/almutens.h"
#include "calc/dignities/planetary_hours.h"
#include "core/settings/calc_settings.h"
#include "core/tables/dignity_files.h"

namespace zn {

// The dignity calculations of calc/dignities as the essential dignities
// report, the hyleg, the page tables and the searches use them: with the
// Arabic parts of the loaded parts files and the calculation settings the
// command that started them hands in.

// Counts dignities for the chart in `slot` by the almuten type. A failed
// count shows the almuten error message ("Zenthra", exclamation) and gives no
// ranking.
AlmutenResult ChartAlmutens(int slot, const AlmutenType& type, const CalcSettings& options);

// The points of highest dignity at `longitude` (degrees) of the chart.
DignityRanking ChartDignityRanking(int slot, float longitude, const AlmutenType& type,
                                   const CalcSettings& options);

// The planetary day and hour of the chart in `slot`; all 0 for a slot that
// holds no chart.
PlanetaryHour ChartPlanetaryHour(int slot);

// The calculation context of one call: options and Arabic parts.
AlmutenContext DignityContext(const CalcSettings& options);

} // namespace zn
