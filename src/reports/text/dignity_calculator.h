// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "calc/dignities/almutens.h"
#include "calc/dignities/planetary_hours.h"
#include "core/tables/dignity_files.h"

namespace zn {

// The dignity and almuten calculations that the essential dignities report
// and the hyleg's third method use. They come with the page tables' dignity
// work (calc/dignities, installed at start-up by MakeDignityCalculator);
// until one is installed the stand-in answers that they are not available,
// and the report says so.
class DignityCalculator {
  public:
    virtual ~DignityCalculator() = default;
    // False for the stand-in that calculates nothing.
    virtual bool Available() { return true; }
    // Counts dignities for the chart in `slot` by the almuten type.
    virtual AlmutenResult CalcAlmutens(int slot, const AlmutenType& type) = 0;
    // The points of highest dignity at `longitude` (degrees) of the chart.
    virtual DignityRanking LoadDignityTables(int slot, float longitude,
                                             const AlmutenType& type) = 0;
    virtual PlanetaryHour PlanetaryHourRuler(int slot) = 0;
};

void InstallDignityCalculator(std::shared_ptr<DignityCalculator> calculator);
DignityCalculator& CurrentDignityCalculator();

} // namespace zn
