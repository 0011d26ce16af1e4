// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zn {

// The order in which chart points are listed: entry i (1..100) is the point
// shown at position i; all zeros means the natural order (element 0 unused).
extern std::array<int16_t, 101> PlanetOrderTable;

// Reads the "PlanetOrder" setting: exactly twice PointCount characters, two
// per position. A number below 1, above PointCount or already used clears
// positions 1..PointCount; a text of another length leaves the table alone.
void ParsePlanetOrder(const std::string& text);

// Positions 1..PointCount, each at least two digits ("00" when empty).
std::string PlanetOrderText();

// The point's abbreviation (trailing blanks dropped) for 1..PointCount, the
// house ordinal ("1st" .. "12th") for 101..112, otherwise "-".
std::string PointLabel(int n);

// The point number shown at display position n (1 or more). `order` maps
// positions 1..100 to point numbers (element 0 unused) and counts as unset
// when its entry 1 is 0 or less; positions above 50 are never reordered.
int PointInPlanetOrder(int n, const std::array<std::int16_t, 101>& order);
// The same with the program's planet order (PlanetOrderTable).
int PointInPlanetOrder(int n);

} // namespace zn
