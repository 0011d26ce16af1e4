// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/settings/calc_settings.h"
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

// The Arabic parts of place codes 301 and above, from the layer that owns
// the parts files: load gives the number of parts of the file (loading it
// unless it is loaded), dayNight the day/night code of part n (0 every
// chart, 2 night only, other day only), longitude part n's longitude in the
// chart under the rulership record (false with a description).
struct AlmutenPartSource {
    std::function<int(const std::string& path)> load;
    std::function<int(int part)> dayNight;
    std::function<bool(int slot, int part, int rulership, double& longitude, std::string& error)>
        longitude;
};

// What a calculation reads beyond the chart and the type: the calculation
// options (lunar phase searches), the Arabic parts, and the dignity tables
// of the type's rulership record (when left empty, the program's store:
// ReadDignityFiles once per rulership record, read again when a file
// changes).
struct AlmutenContext {
    CalcSettings options;
    AlmutenPartSource parts;
    std::function<bool(int rulership, DignityTables& tables)> readTables;
};

// Counts the dignities of the chart in `slot` by the almuten type. Returns
// false, with the full text of the almuten error message in `error`, when
// the calculation failed on the way (what was written to the scores,
// holders and marks stays, the ranking does not); true otherwise, also when
// the sect restriction or an unreadable dignity file stopped it early
// (ranking entry 1 then stays 0). The temporary chart slot is given back on
// every path.
bool CalcAlmutens(int slot, const AlmutenType& type, const AlmutenContext& context,
                  AlmutenResult& result, std::string& error);

// The ranking at one longitude of the chart by the type's weights (no
// places, planet of the day or hour, house weights), with the tables of the
// type's rulership record (0 taken as 1). Count 0 when the tables cannot be
// read.
DignityRanking LoadDignityTables(int slot, double longitude, const AlmutenType& type,
                                 const AlmutenContext& context);

// How many times the store read the dignity files (for the benchmark's
// reads per fill).
int DignityStoreReads();

// The message text of a failed calculation.
std::string AlmutenErrorText(const AlmutenType& type, const std::string& failure);

} // namespace zn
