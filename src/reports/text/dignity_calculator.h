#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/tables/dignity_files.h"

namespace zn {

// What CalcAlmutens gives for one chart and one almuten type. Point numbers
// 1..50 (0 none); dignity rows 1 ruler, 2 exaltation, 3 triplicity in sect,
// 4 out of sect, 5 participating, 6 term, 7 face, 8 detriment, 9 fall.
struct AlmutenResult {
    // Highest score first; entry 1 of 0 means no result was produced.
    std::array<std::int16_t, 51> Ranking{};
    // Per point 1..50; -99 for a point that is no candidate.
    std::array<std::int16_t, 51> Scores{};
    // Holders of rows 1..9 at each place 1..50 (in per-point mode place p is
    // point p's own position); row 10 is free for the caller's score.
    std::array<std::array<std::int16_t, 11>, 51> Holders{};
    // Marks per point 1..50 and row 1..10: '+', '-', ' ', 'm', 'p'; '\0' none.
    std::array<std::array<char, 11>, 51> Marks{};
};

// The points of highest dignity at one longitude, highest first, and how
// many share the top score (0: no result).
struct DignityRanking {
    std::array<std::int16_t, 51> Points{};
    int Count = 0;
};

// The planetary day and hour of a chart. dayRuler below 1: the Sun does not
// cross the horizon that day, and the other fields mean nothing.
struct PlanetaryHour {
    int dayRuler = 0;
    int hourRuler = 0;
    int hour = 0; // 0..11 day hours from sunrise, 12..23 night hours from sunset
};

// The dignity and almuten calculations that the essential dignities report
// and the hyleg's third method use. They come with the page tables' dignity
// work; until an implementation is installed the stand-in answers that they
// are not available, and the report says so.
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
