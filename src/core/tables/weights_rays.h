// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zn {

// Weight of each chart point 1..100 in the balances of elements and modes
// (element 0 unused).
extern std::array<int16_t, 101> PointWeights;

// The rays of one sign: how many (0 to 3) and, in slots 1..3, the ray number
// (1 to 7) with its ratio (slot 0 unused).
struct SignRays {
    int16_t count = 0;
    std::array<uint8_t, 4> ray{};
    std::array<float, 4> ratio{};
};
// Signs 1..12 (element 0 unused).
extern std::array<SignRays, 13> SignRaysTable;

// The program's own rays of sign 1..12, every ratio 1.
SignRays BuiltinSignRays(int sign);

// Lays the user's "Weights.fil" (Settings folder, restored from the template
// tree when missing) over PointWeights: up to 100 comma- or line-separated
// whole numbers, entry 1 first. A file that cannot be had leaves the table as
// it was; a shorter file fills only its first entries.
void LoadPointWeights();

// Reads "raysbakr.ini" (setting UseRaysBaker on) or "rays.ini" from the
// program folder over the present rays table: sections "Sign1".."Sign12",
// keys "NumRays", "Ray" + r and "Ratio" + r. Every missing key keeps the
// present value. A sign whose count is outside 0..3 or whose ray is outside
// 1..7 takes its built-in rays instead, with one message for the file.
void LoadRaysTable();

} // namespace zn
