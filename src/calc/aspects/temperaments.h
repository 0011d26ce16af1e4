// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zn {

// The temperament of a chart from up to eight factors: the signs of the
// Ascendant, of its ruler and of the Moon, the Moon's phase, and the Moon's
// major aspects (conjunction to sextile) to Mercury, Mars, Venus and the Sun.
// Each factor marks some of the qualities hot, cold, wet and dry.

// Mark patterns "hot,cold,wet,dry" with "X" for a marked quality: 0 none,
// 1 hot, 2 cold, 3 wet, 4 dry, 5 hot and dry (fire), 6 cold and dry (earth),
// 7 hot and wet (air), 8 cold and wet (water), 9 all four.
extern std::array<std::string, 10> QualityPatterns;

// One factor: label, key (a sign number, or "1" for the Moon's phase), name
// (the sign's or the phase's) and its marks; all empty when the row is not
// used. Rows 1..8; the label of an aspect row is "1|aspect|point".
struct TemperamentRow {
    std::string label;
    std::string key;
    std::string name;
    std::string marks;
};
extern std::array<TemperamentRow, 9> TemperamentRows;

// The Ascendant's sign, the point number of its ruler, and the Moon's sign twice.
using TemperamentSummary = std::array<std::uint8_t, 4>;

void InitQualityPatterns();
void BuildTemperamentTables();

// The element pattern (5..8) of a sign 1..12.
int ElementPatternOfSign(int sign);

// Fills TemperamentRows for the chart in the slot, with the ruler of the
// Ascendant's sign from the rulership system given (1..RulershipSystemCount).
void CalcTemperamentFactors(int slot, TemperamentSummary& summary, int rulership);

// Entries for points 3, 5, 6 and 7: "aspect|point|sign" when the Moon forms
// a conjunction, opposition, trine, square or sextile with the point, else
// empty; indexed by point number 0..50.
std::array<std::string, 51> MoonAspectsForTemperament(int slot);

// "All Balanced" when hot equals cold and wet equals dry; otherwise the
// temperament, " - " and its pair of qualities; a balanced pair leans to hot,
// and to wet: "Choleric - Hot and Dry", "Melancholy - Cold and Dry",
// "Sanguine - Hot and Wet", "Phlegmatic - Cold and Wet".
std::string TemperamentText(int hot, int wet, int cold, int dry);

void ResetTemperaments();

} // namespace zn
